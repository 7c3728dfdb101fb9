// Whether a screenshot of a window shows a headless frame as the placement rule puts it, for
// the window tests:
//   picture_check FRAME.png SHOT.png
// FRAME.png is 640 x 480 in the palette's colours; SHOT.png the window's whole client area.
// Exit status 0 when it does, 1 with what differs when not, 2 when a file cannot be read.
#include "support/picture_check.h"
#include "display/bgi/framebuffer.h"
#include "display/ports/common/scaling.h"
#include "support/png.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    Picture expected;
    Picture shot;
    if (argc != 3 || !readPng(argv[1], expected) || !readPng(argv[2], shot) ||
        expected.width != Framebuffer::width || expected.height != Framebuffer::height) {
        std::fprintf(stderr, "usage: picture_check FRAME.png SHOT.png (FRAME 640 x 480)\n");
        return 2;
    }
    Framebuffer frame;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t rgb = expected.pixels[i] >> 8;
        const auto colour = std::find(egaPalette.begin(), egaPalette.end(), rgb);
        if (colour == egaPalette.end()) {
            std::fprintf(stderr, "%s: not a frame in the palette's colours\n", argv[1]);
            return 2;
        }
        frame.pixels[i] = static_cast<std::uint8_t>(colour - egaPalette.begin());
    }
    const FramePlacement p = placeFrame(shot.width, shot.height);
    const std::string fault = pictureFault(frame, shot);
    if (!fault.empty()) {
        std::printf("%s, in a window of %dx%d (picture %dx%d%s)\n", fault.c_str(), shot.width,
                    shot.height, p.width, p.height, p.sharp ? ", sharp" : "");
        return 1;
    }
    std::printf("window of %dx%d shows the headless frame at %dx%d, %s\n", shot.width, shot.height,
                p.width, p.height, p.sharp ? "sharp" : "a whole factor");
    return 0;
}
