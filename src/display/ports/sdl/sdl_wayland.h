// What the SDL window needs of its Wayland compositor beyond what SDL offers.
#pragma once

#include <string>

struct wl_display;

// Whether a Wayland compositor may be found: one is named, or the runtime directory where the
// default one's socket would be exists. Without either, connecting only makes the Wayland library
// complain on the terminal.
bool waylandNamed();

// Before SDL starts: false, with the reason, where SDL would open its window on a Wayland
// compositor that offers no seat (no keyboard, no pointer), where SDL 2.26 crashes as it starts;
// or that does not answer within half a second; with an X display beside it, SDL is sent there
// instead.
bool waylandSeatOffered(std::string& error);

// True once the connection to the compositor has failed. SDL tells of that only as a request to
// quit, which a closed window sends too.
bool waylandConnectionLost(wl_display* display);
