// Where the 640 x 480 frame goes in a window of any size: the largest whole scale that fits, at
// least 1, centred, with black around. Every windowed backend places the frame this way.
#pragma once

struct FramePlacement {
    int scale;
    // The frame's top-left corner in the window; negative when even scale 1 does not fit.
    int x;
    int y;
};

FramePlacement placeFrame(int windowWidth, int windowHeight);
