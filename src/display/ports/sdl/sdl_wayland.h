// What the SDL window needs of its Wayland compositor beyond what SDL offers.
#pragma once

#include <string>

struct wl_display;

// Before SDL starts: false, with the reason, where SDL would open its window on a Wayland
// compositor that offers no seat (no keyboard, no pointer), where SDL 2.26 crashes as it starts;
// with an X display beside it, SDL is sent there instead.
bool waylandSeatOffered(std::string& error);

// True once the connection to the compositor has failed. SDL tells of that only as a request to
// quit, which a closed window sends too.
bool waylandConnectionLost(wl_display* display);

// The compositor's connection, to wait on for what it sends next, once every request is sent and
// this thread is among its readers; -1, and not a reader, where events already read wait to be
// handled. endWaylandWait leaves the readers after the wait, for SDL to read what came.
int waylandConnectionToWait(wl_display* display);
void endWaylandWait(wl_display* display);
