#include "display/tavolo.h"

#include "display/bgi/graphics.h"
#include "display/carte.h"
#include "display/schermo.h"
#include "parole/testi.h"

#include <initializer_list>

namespace {
// A face-down card: white face, blue double outline and `linee` hatch lines from each of two
// loops, all parallel to the diagonal from (x, y) to (x + w, y + h), 5 pixels apart along the
// top and bottom and 7 along the sides. Leaves colour 1.
void disegnaDorso(int x, int y, int w, int h, int linee) {
    setcolor(15);
    for (int row = y; row < y + h; ++row) {
        line(x, row, x + w, row);
    }
    setcolor(1);
    rectangle(x, y, x + w, y + h);
    rectangle(x - 1, y - 1, x + w - 1, y + h - 1);
    for (int i = 0; i < linee; ++i) {
        line(x + 5 * i, y, x + w, y + h - 7 * i);
    }
    for (int i = 0; i < linee; ++i) {
        line(x, y + 7 * i, x + w - 5 * i, y + h);
    }
}

// The two pile panels differ only in where their pieces stand (x of each; rows are shared).
struct Pannello {
    int titolo;
    int carta;
    int numero;
    int totali;
    int conteggio;
};
constexpr Pannello pannelloUmano{60, 70, 142, 130, 180};
constexpr Pannello pannelloComputer{520, 530, 408, 396, 440};

void disegnaPannello(Mazzetto m, const Pannello& p) {
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(p.titolo, 305, "Mazzetto:");
    // An empty pile's top card is the marker, which is never shown.
    if (m.tot != 0) {
        disegnaCarta(m.ultima, static_cast<std::int16_t>(p.carta), 320);
    }
    setcolor(15);
    outtextxy(p.numero, 330, "numero carte");
    outtextxy(p.totali, 345, "totali mazzetto:");
    const char tot[3] = {static_cast<char>('0' + m.tot / 10), static_cast<char>('0' + m.tot % 10),
                         '\0'};
    settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 2);
    outtextxy(p.conteggio, 360, tot);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}
} // namespace

void disegnaTavolo(Gioco g) {
    cancellaSchermo(453);
    setcolor(2);
    for (int y = 0; y <= 399; ++y) {
        line(0, y, 640, y);
    }
    // The green rows have covered the border's upper part.
    setcolor(15);
    rectangle(0, 0, 639, 479);
    rectangle(1, 1, 638, 478);
    for (int y : {400, 401, 435, 436}) {
        line(0, y, 640, y);
    }
    titolo();
    if (g.mazzo.n != 0) {
        disegnaMazzo();
    }
    disegnaCarteTavolo(g.tavolo);
    disegnaCarte(g.giocatore[0].carte, g.giocatore[0].nome);
    disegnaMazzetto(g.giocatore[0].mazzetto);
    disegnaPc(g.giocatore[1].carte.n);
    disegnaMazzetto2(g.giocatore[1].mazzetto);
}

void disegnaMazzo() {
    disegnaDorso(20, 60, 70, 100, 14);
}

void disegnaMazzetto(Mazzetto m) {
    disegnaPannello(m, pannelloUmano);
}

void disegnaMazzetto2(Mazzetto m) {
    disegnaPannello(m, pannelloComputer);
}

void disegnaPc(std::int16_t n) {
    for (int i = 0; i < n; ++i) {
        // Drawn once per card at the same place, so it looks the same whatever the count.
        settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 3);
        setcolor(15);
        outtextxy(435, 170, nomeComputer);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        disegnaDorso(410 + 60 * i, 220, 50, 70, 10);
    }
}
