#include "match/risultato.h"

#include "display/bgi/captions.h"
#include "display/bgi/graphics.h"
#include "display/bgi/speech.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"
#include "display/tasti.h"
#include "display/un_tasto.h"
#include "parole/etichette.h"
#include "parole/frasi.h"
#include "parole/testi.h"

#include <span>

namespace {
// A word that glides in a straight line from (x0, y0), by (dx, dy) a frame, for n frames.
struct Scivolata {
    const char* parola;
    std::int16_t colore;
    std::int16_t n;
    std::int16_t x0;
    std::int16_t y0;
    std::int16_t dx;
    std::int16_t dy;
};

// Each frame draws the word, shows it for 7 ms and erases it by drawing it in black; the word
// then rests one step beyond its last frame.
void scivola(const Scivolata& s) {
    std::int16_t x = s.x0;
    std::int16_t y = s.y0;
    for (std::int16_t i = 0; i < s.n; ++i) {
        setcolor(s.colore);
        outtextxy(x, y, s.parola);
        delay(7);
        setcolor(0);
        outtextxy(x, y, s.parola);
        x += s.dx;
        y += s.dy;
    }
    setcolor(s.colore);
    outtextxy(x, y, s.parola);
}

// A result screen's words, one after another, in the default font at size 6.
void scivolano(std::span<const Scivolata> parole) {
    cancellaSchermo(480);
    titolo();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    for (const Scivolata& s : parole) {
        scivola(s);
    }
}
} // namespace

std::int16_t vincitore(Giocatore* g) {
    // Only the two piles count: the cards left on the table belong to nobody.
    const std::int16_t umano = g[0].mazzetto.tot;
    const std::int16_t computer = g[1].mazzetto.tot;
    const std::int16_t vinc = umano > computer ? 0 : (umano < computer ? 1 : -1);
    say(testo(fraseRisultato(g)), Speech::report);
    clearCaptions();
    if (vinc == 0) {
        grVincitore(g[0].nome, 30);
    } else if (vinc == 1) {
        grVincitore(nomeComputer, 120);
    } else {
        grPareggio();
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(15);
    outtextxy(60, 465, invitoRisultato);
    say(testo(fraseTesto(invitoRisultato)), Speech::question);
    caption(invitoRisultato, Caption::question);
    // A key typed during the animation is still queued and answers at once.
    const int esc = aspettaUnTasto(tastiRisultato);
    return esc == tastoEsc ? 1 : 0;
}

void grVincitore(const char* nome, std::int16_t xnome) {
    static constexpr Scivolata parole[] = {
        {paroleVincitore[0], 1, 40, 620, 60, -14, 1},
        {paroleVincitore[1], 11, 30, 600, 150, -10, 0},
        {paroleVincitore[2], 10, 50, 20, 460, 2, -5},
    };
    scivolano(parole);

    // Ten showings of 600 ms with dark pauses of 600 ms between them, then the name stays.
    settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 8);
    for (int volta = 0; volta < 10; ++volta) {
        if (volta > 0) {
            delay(600);
        }
        setcolor(14);
        outtextxy(xnome, 300, nome);
        delay(600);
        setcolor(0);
        outtextxy(xnome, 300, nome);
    }
    setcolor(14);
    outtextxy(xnome, 300, nome);
}

void grPareggio() {
    static constexpr Scivolata parole[] = {
        {paroleParita[0], 1, 40, 620, 60, -14, 1}, {paroleParita[1], 11, 30, 600, 150, -13, 0},
        {paroleParita[2], 10, 50, 20, 460, 2, -5}, {paroleParita[3], 1, 20, 420, 260, -5, 1},
        {paroleParita[4], 11, 30, 50, 350, 0, -1}, {paroleParita[5], 10, 20, 20, 450, 7, -4},
    };
    scivolano(parole);
}
