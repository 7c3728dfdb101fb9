// Draws the program's icon, two large cards fanned, with the game's own card pictures and
// writes it as a square RGBA PNG of the size asked for.
//   icona SIZE OUT.png
#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/carte.h"
#include "display/platform/headless_backend.h"
#include "display/schermo.h"
#include "support/png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// A 72-pixel square: a large card is 52 x 72 with its outline, the front one 20 to the right.
constexpr int lato = 72;
constexpr int x0 = 100;
constexpr int y0 = 100;
// The background, which the cards never use: transparent in the icon.
constexpr int sfondo = 2;

Picture disegnaIcona() {
    setcolor(sfondo);
    for (int y = y0 - 1; y < y0 + lato; ++y) {
        line(x0 - 1, y, x0 + lato, y);
    }
    disegnaCarta({10, 6}, x0, y0);
    disegnaCarta({1, 3}, x0 + 20, y0);
    Picture p{lato, lato, {}};
    for (int y = 0; y < lato; ++y) {
        for (int x = 0; x < lato; ++x) {
            const int c = framebuffer().at(x0 - 1 + x, y0 - 1 + y);
            p.pixels.push_back(c == sfondo ? 0 : egaPalette[c] << 8 | 0xff);
        }
    }
    return p;
}

// Area-weighted resampling: each pixel of the result averages the part of the source it
// covers, with colours weighted by their opacity so transparent pixels add no colour.
Picture scala(const Picture& src, int size) {
    const double passo = static_cast<double>(src.width) / size;
    // How much of source pixel k the interval [a, b) covers.
    const auto copertura = [](int k, double a, double b) {
        return std::max(0.0, std::min<double>(b, k + 1) - std::max<double>(a, k));
    };
    Picture out{size, size, {}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double ax = x * passo, bx = ax + passo, ay = y * passo, by = ay + passo;
            double somma[4] = {};
            for (int sy = static_cast<int>(ay); sy < src.height && sy < by; ++sy) {
                for (int sx = static_cast<int>(ax); sx < src.width && sx < bx; ++sx) {
                    const std::uint32_t px = src.pixels[sy * src.width + sx];
                    const double alfa = (px & 0xff) / 255.0 * copertura(sx, ax, bx) *
                                        copertura(sy, ay, by) / (passo * passo);
                    for (int c = 0; c < 3; ++c) {
                        somma[c] += (px >> (24 - 8 * c) & 0xff) * alfa;
                    }
                    somma[3] += alfa;
                }
            }
            std::uint32_t rgba = static_cast<std::uint32_t>(somma[3] * 255 + 0.5);
            for (int c = 0; c < 3 && somma[3] > 0; ++c) {
                rgba |= static_cast<std::uint32_t>(somma[c] / somma[3] + 0.5) << (24 - 8 * c);
            }
            out.pixels.push_back(rgba);
        }
    }
    return out;
}
} // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size <= 0) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argv[0]);
        return 2;
    }
    HeadlessBackend backend;
    useBackend(&backend);
    inizializzaGrafica();
    if (!writePng(scala(disegnaIcona(), size), argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
