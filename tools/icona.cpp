// Draws the program's icon, drawn for its size with the game's own card faces: on the table's
// green, one card below 48 pixels and two fanned from 48 on, the value and the suit each about a
// third of the height or more, in the cards' own colours. Writes a square PNG.
//   icona SIZE OUT.png
//   icona --maskable SIZE OUT.png  the cards within the middle circle, 80% of the side across,
//                                  that a platform's mask keeps whatever its shape
//   icona --sheet OUT.png          the usual sizes side by side on a light and a dark menu
//   icona --screenshot WIDTH HEIGHT OUT.png
//                                  the table as a match starts, for an install sheet
#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/carte.h"
#include "display/ports/headless/headless_backend.h"
#include "display/schermo.h"
#include "display/tavolo.h"
#include "parole/testi.h"
#include "rules/mazzo.h"
#include "support/png.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// The table's green, around the cards.
constexpr int verde = 2;
// Where the icon is drawn in the frame: room above and left for outlines that fall outside it.
constexpr int x0 = 8;
constexpr int y0 = 8;
// The largest side drawn as it is; larger icons are a smaller one's pixels enlarged.
constexpr int latoMassimo = Framebuffer::height - 2 * y0;
// The front card, and the one behind it from 48 pixels on.
constexpr Carta davanti{1, 3};
constexpr Carta dietro{7, 6};

// A card whose outline's outer edge is at (sinistra, sopra), larghezza x altezza pixels, with
// labels m times the font and an outline t thick. The labels stand centred: their ink 8m wide
// (the value's stands m right of the suit's), the value's 7m rows over the suit's (the glyphs'
// blank last row between them).
void carta(Carta c, int sinistra, int sopra, int larghezza, int altezza, int m, int t) {
    const int x = sinistra + t - 1;
    const int y = sopra + t - 1;
    const int colonna = sinistra + t + (larghezza - 2 * t - 8 * m) / 2;
    const int riga = sopra + t + (altezza - 2 * t - 15 * m) / 2;
    disegnaCartaFormato(
        c, x0 + x, y0 + y,
        {larghezza - t, altezza - t, colonna - x, riga - y, riga - y + 8 * m, m, t});
}

// The icon of side `lato` (up to latoMassimo) at (x0, y0).
void disegnaIcona(int lato) {
    setcolor(verde);
    for (int y = 0; y < Framebuffer::height; ++y) {
        line(0, y, Framebuffer::width - 1, y);
    }
    if (lato < 48) {
        // One card, its labels half the height: where they leave no row clear of the outline
        // above and below, the outline's top and bottom fall outside the icon.
        const int m = std::max(1, lato / 16);
        const int larghezza = 10 * m + 2;
        const int sinistra = (lato - larghezza) / 2;
        if (lato - 4 >= 15 * m) {
            carta(davanti, sinistra, 0, larghezza, lato, m, 1);
        } else {
            carta(davanti, sinistra, -1, larghezza, lato + 2, m, 1);
        }
        return;
    }
    // Two cards, the front one lower and to the right of the labels of the one behind it, both
    // within a green edge of 1: each label's ink a third of the height where the card has room
    // for it and a margin of m around the labels (below 96 pixels, the glyph's cell is a third).
    const int t = std::max(1, lato / 64);
    const int scarto = lato / 8;
    const int altezza = lato - 2 - scarto;
    int m = (lato + 20) / 21;
    while (m > 1 && (lato - 3 - 3 * t - 16 * m < 3 || altezza - 2 * t < 17 * m)) {
        --m;
    }
    const int margine = std::max(1, (lato - 3 - 3 * t - 16 * m) / 3);
    const int larghezza = 8 * m + 2 * margine + 2 * t;
    const int passo = t + margine + 8 * m + 1;
    const int sinistra = 1 + (lato - 2 - (passo + larghezza)) / 2;
    carta(dietro, sinistra, 1, larghezza, altezza, m, t);
    carta(davanti, sinistra + passo, 1 + scarto, larghezza, altezza, m, t);
}

Picture rgba(int lato) {
    Picture p{lato, lato, {}};
    for (int y = 0; y < lato; ++y) {
        for (int x = 0; x < lato; ++x) {
            p.pixels.push_back(egaPalette[framebuffer().at(x0 + x, y0 + y)] << 8 | 0xff);
        }
    }
    return p;
}

// Area-weighted resampling: each pixel of the result averages the part of the source it covers.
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
                    const double peso =
                        copertura(sx, ax, bx) * copertura(sy, ay, by) / (passo * passo);
                    for (int c = 0; c < 4; ++c) {
                        somma[c] += (px >> (24 - 8 * c) & 0xff) * peso;
                    }
                }
            }
            std::uint32_t rgba = 0;
            for (int c = 0; c < 4; ++c) {
                rgba |= static_cast<std::uint32_t>(std::lround(somma[c])) << (24 - 8 * c);
            }
            out.pixels.push_back(rgba);
        }
    }
    return out;
}

Picture icona(int lato) {
    if (lato <= latoMassimo) {
        disegnaIcona(lato);
        return rgba(lato);
    }
    const int volte = (lato + latoMassimo - 1) / latoMassimo;
    const int base = (lato + volte - 1) / volte;
    disegnaIcona(base);
    return scala(rgba(base), lato);
}

// `p` at (x, y) in `su`.
void incolla(Picture& su, const Picture& p, int x, int y) {
    for (int r = 0; r < p.height; ++r) {
        std::copy_n(&p.pixels[r * p.width], p.width, &su.pixels[(y + r) * su.width + x]);
    }
}

// The icon for a mask: green to the edges, the cards' square within the middle circle whose
// diameter is 80% of the side.
Picture mascherabile(int lato) {
    const int interno = static_cast<int>(lato * 0.8 / std::sqrt(2.0));
    Picture p{lato, lato, std::vector<std::uint32_t>(lato * lato, egaPalette[verde] << 8 | 0xff)};
    const int bordo = (lato - interno) / 2;
    // The inner icon's own green edge joins the green around it.
    incolla(p, icona(interno), bordo, bordo);
    return p;
}

// The usual sizes side by side, bottoms aligned, on a light and on a dark menu's background.
Picture foglio() {
    constexpr int lati[] = {16, 32, 48, 64, 128, 256};
    constexpr int spazio = 24;
    constexpr std::uint32_t sfondi[] = {0xf2f2f2ff, 0x2d2d2dff};
    int larghezza = spazio;
    for (int lato : lati) {
        larghezza += lato + spazio;
    }
    const int fascia = 256 + 2 * spazio;
    Picture p{larghezza, 2 * fascia, {}};
    for (const std::uint32_t sfondo : sfondi) {
        p.pixels.insert(p.pixels.end(), static_cast<std::size_t>(larghezza) * fascia, sfondo);
    }
    for (int f = 0; f < 2; ++f) {
        int x = spazio;
        for (int lato : lati) {
            incolla(p, icona(lato), x, f * fascia + spazio + 256 - lato);
            x += lato + spazio;
        }
    }
    return p;
}
// The table as a match starts (the same deal every time), for an install sheet's screenshot: the
// frame enlarged by the largest whole factor that fits, on black, at the top of an upright
// picture (where a phone shows it, the band under it) and in the middle of a wide one.
Picture vetrina(int larghezza, int altezza) {
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Giulia");
    inizializza(g);
    mischiaMazzo(g.mazzo, 7);
    distribuisciTavolo(g.tavolo, g.mazzo);
    distribuisciCarte(g.giocatore[0], g.mazzo);
    distribuisciCarte(g.giocatore[1], g.mazzo);
    disegnaTavolo(g);
    illuminaNome(g.giocatore[0].nome, 60);
    // The turn's line and its card question, as the human's turn draws them.
    outtextxy(10, 445, (std::string(g.giocatore[0].nome) + " " + dopoNomeTurno).c_str());
    outtextxy(10, 410, domandaCarta);
    const int k =
        std::max(1, std::min(larghezza / Framebuffer::width, altezza / Framebuffer::height));
    const int x = (larghezza - k * Framebuffer::width) / 2;
    const int y = altezza > larghezza ? 0 : (altezza - k * Framebuffer::height) / 2;
    Picture p{larghezza, altezza, std::vector<std::uint32_t>(larghezza * altezza, 0x000000ff)};
    for (int r = std::max(0, y); r < std::min(altezza, y + k * Framebuffer::height); ++r) {
        for (int c = std::max(0, x); c < std::min(larghezza, x + k * Framebuffer::width); ++c) {
            p.pixels[r * larghezza + c] =
                egaPalette[framebuffer().at((c - x) / k, (r - y) / k)] << 8 | 0xff;
        }
    }
    return p;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--screenshot") == 0) {
        const int larghezza = std::atoi(argv[2]);
        const int altezza = std::atoi(argv[3]);
        if (larghezza < 320 || altezza < 320 || larghezza > 3840 || altezza > 3840) {
            std::fprintf(stderr, "%s --screenshot: WIDTH and HEIGHT from 320 to 3840\n", argv[0]);
            return 2;
        }
        HeadlessBackend backend;
        useBackend(&backend);
        inizializzaGrafica();
        if (!writePng(vetrina(larghezza, altezza), argv[4])) {
            std::fprintf(stderr, "cannot write %s\n", argv[4]);
            return 1;
        }
        return 0;
    }
    const bool perMaschera = argc == 4 && std::strcmp(argv[1], "--maskable") == 0;
    const bool perFoglio = argc == 3 && std::strcmp(argv[1], "--sheet") == 0;
    const int size = perFoglio ? 1 : argc == 3 || perMaschera ? std::atoi(argv[argc - 2]) : 0;
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr,
                     "usage: %s [--maskable] SIZE OUT.png\n       %s --sheet OUT.png\n"
                     "       %s --screenshot WIDTH HEIGHT OUT.png\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    HeadlessBackend backend;
    useBackend(&backend);
    inizializzaGrafica();
    const Picture p = perFoglio ? foglio() : perMaschera ? mascherabile(size) : icona(size);
    if (!writePng(p, argv[argc - 1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
