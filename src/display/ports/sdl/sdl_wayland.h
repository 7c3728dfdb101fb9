// What the SDL window needs of its Wayland compositor beyond what SDL offers.
#pragma once

struct wl_display;

// True once the connection to the compositor has failed. SDL tells of that only as a request to
// quit, which a closed window sends too.
bool waylandConnectionLost(wl_display* display);
