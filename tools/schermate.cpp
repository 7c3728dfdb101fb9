// Renders the game's screens into PNG files: the table in known states of a match, and each
// other screen as it stands when it waits for a key.
// schermate <output directory>
#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/ports/headless/headless_backend.h"
#include "display/schermo.h"
#include "display/tavolo.h"
#include "match/risultato.h"
#include "rules/gioco.h"
#include "screens/fine.h"
#include "screens/intro.h"
#include "screens/menu.h"
#include "screens/regole.h"
#include "support/png.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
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
bool scrivi(const std::string& dir, const char* file) {
    const std::string path = dir + "/" + file;
    if (!writePng(framebuffer(), path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

Gioco finale(int umano, int computer) {
    Gioco g = gioco(stati[5]);
    g.giocatore[0].mazzetto.tot = static_cast<std::int16_t>(umano);
    g.giocatore[1].mazzetto.tot = static_cast<std::int16_t>(computer);
    return g;
}

// The other screens, each drawn until it waits for a key that the headless backend lacks.
struct Schermata {
    const char* file;
    const char* tasti;
    std::function<void()> mostra;
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    HeadlessBackend backend;
    useBackend(&backend);
    inizializzaGrafica();
    for (const Stato& s : stati) {
        disegnaTavolo(gioco(s));
        if (!scrivi(argv[1], s.file)) {
            return 1;
        }
    }
    char nome[13] = "Giulia";
    Gioco vinta = finale(20, 14);
    Gioco pari = finale(17, 17);
    const Schermata schermate[] = {
        {"nome.png", "Giulia", [&] { introduzione(nome); }},
        {"menu.png", "", [&] { menu(nome); }},
        {"regole.png", "", [] { regole(); }},
        {"vincitore.png", "", [&] { vincitore(vinta.giocatore); }},
        {"pareggio.png", "", [&] { vincitore(pari.giocatore); }},
        {"fine.png", "", [] { fine(); }},
    };
    for (const Schermata& s : schermate) {
        backend.type(s.tasti);
        try {
            s.mostra();
        } catch (const std::runtime_error&) {
            // Out of keys: the screen waits, complete.
        }
        if (!scrivi(argv[1], s.file)) {
            return 1;
        }
    }
    return 0;
}
