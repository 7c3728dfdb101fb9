/*
 * Takes the smaller whole ratio of window to frame and halves the space left over: 1920 x 1080
 * gives min(3, 2) = 2, at x 320, y 60.
 */
#include "display/platform/scaling.h"

#include "display/bgi/framebuffer.h"

#include <algorithm>

FramePlacement placeFrame(int windowWidth, int windowHeight) {
    const int scale =
        std::max(1, std::min(windowWidth / Framebuffer::width, windowHeight / Framebuffer::height));
    return {scale, (windowWidth - Framebuffer::width * scale) / 2,
            (windowHeight - Framebuffer::height * scale) / 2};
}
