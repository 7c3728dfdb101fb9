// Renders the table screen in known states of a match into PNG files:
// schermate <output directory>
#include "display/framebuffer.h"
#include "display/graphics.h"
#include "display/headless_backend.h"
#include "display/png.h"
#include "display/tavolo.h"
#include "rules/gioco.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// How many cards stand where; the deck holds the rest of the 40.
struct Stato {
    const char* file;
    int tavolo;
    int manoUmano;
    int manoComputer;
    int mazzettoUmano;
    int mazzettoComputer;
};

constexpr Stato stati[] = {
    {"tavolo-inizio.png", 4, 3, 3, 0, 0},     {"tavolo-partita.png", 5, 2, 2, 7, 12},
    {"tavolo-12-carte.png", 12, 3, 3, 10, 6}, {"tavolo-22-carte.png", 22, 3, 3, 5, 7},
    {"tavolo-25-carte.png", 25, 2, 1, 8, 4},  {"tavolo-finale.png", 6, 0, 0, 20, 14},
    {"tavolo-40-carte.png", 40, 0, 0, 0, 0},
};

// The ordered deck walked with a stride prime to 40: every card once, in a mixed order.
Carta carta(int k) {
    const int slot = (k * 17 + 5) % 40;
    return {static_cast<std::int16_t>(slot % 10 + 1), static_cast<std::int16_t>(slot / 10 + 3)};
}

Gioco gioco(const Stato& s) {
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Giulia");
    int k = 0;
    g.tavolo.n = static_cast<std::int16_t>(s.tavolo);
    for (int i = 0; i < s.tavolo; ++i) {
        g.tavolo.carta[i] = carta(k++);
    }
    const int mani[2] = {s.manoUmano, s.manoComputer};
    const int mazzetti[2] = {s.mazzettoUmano, s.mazzettoComputer};
    for (int p = 0; p < 2; ++p) {
        CarteInMano& mano = g.giocatore[p].carte;
        mano.n = static_cast<std::int16_t>(mani[p]);
        for (int i = 0; i < mani[p]; ++i) {
            mano.carta[i] = carta(k++);
        }
        Mazzetto& m = g.giocatore[p].mazzetto;
        m.tot = static_cast<std::int16_t>(mazzetti[p]);
        m.ultima = m.tot == 0 ? cartaVuota : carta(k);
        k += mazzetti[p];
    }
    g.mazzo.n = static_cast<std::int16_t>(40 - k);
    for (int i = 0; i < g.mazzo.n; ++i) {
        g.mazzo.carta[i] = carta(k + i);
    }
    return g;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    HeadlessBackend backend;
    useBackend(&backend);
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
    if (const int code = graphresult(); code != grOk) {
        std::fprintf(stderr, "%s\n", grapherrormsg(code));
        return 1;
    }
    for (const Stato& s : stati) {
        disegnaTavolo(gioco(s));
        const std::string path = std::string(argv[1]) + "/" + s.file;
        if (!writePng(framebuffer(), path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
