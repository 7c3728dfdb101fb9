/*
 * Starts graphics and draws or wipes the parts that the game's screens have in common. Colour and
 * font are state shared by all drawing calls, so each helper sets what it needs first and puts the
 * usual values back at the end. Wiping is drawing over: black lines for text, the table's green
 * for card frames. inizializzaGrafica has to run before the rest.
 */
#include "display/schermo.h"

#include "display/bgi/graphics.h"
#include "display/bgi/speech.h"
#include "display/bgi/waits.h"
#include "display/caratteri.h"
#include "parole/frasi.h"
#include "parole/testi.h"

#include <cstdio>
#include <cstdlib>

void inizializzaGrafica() {
    int gdriver = DETECT;
    int gmode = 0;
    // The fonts' directory is fixed when the program is built.
    initgraph(&gdriver, &gmode, TARPOLINO_FONT_DIR);
    impostaCaratteri();
    speechChordWords(voceAttiva, voceSpenta);
    const int errorcode = graphresult();
    if (errorcode != grOk) {
        std::printf("Graphics error: %s\n", grapherrormsg(errorcode));
        std::printf("Press any key to halt:");
        // The prompt has no newline, so without the flush it could stay in the buffer while getch
        // waits.
        std::fflush(stdout);
        getch();
        std::exit(1);
    }
}

void cancellaSchermo(std::int16_t tot) {
    setcolor(0);
    for (int y = 0; y < tot; ++y) {
        line(0, y, 640, y);
    }
    // The border comes after the black rows, which would otherwise cover it. It is drawn whole
    // whatever tot is.
    setcolor(15);
    rectangle(0, 0, 639, 479);
    rectangle(1, 1, 638, 478);
}

void titolo() {
    settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 6);
    setcolor(14);
    outtextxy(135, 1, titoloGioco);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(15);
}

void cancellaStory(std::int16_t y1, std::int16_t n) {
    setcolor(0);
    for (int i = 0; i < n; ++i) {
        line(2, y1 + i, 635, y1 + i);
    }
    setcolor(15);
}

void pulisciMosse() {
    setcolor(0);
    for (int y = 405; y <= 434; ++y) {
        line(2, y, 638, y);
    }
    setcolor(15);
}

namespace {
// Slots are 60 pixels apart: slot 1's frame runs from x 118 to 171. The caller sets the colour.
void cornice(int n) {
    rectangle(58 + 60 * n, 218, 111 + 60 * n, 291);
}
} // namespace

void illuminaCarta(std::int16_t n) {
    setcolor(14);
    // Any other n draws no frame.
    if (n >= 0 && n <= 2) {
        cornice(n);
    }
    setcolor(15);
}

// Redraws all three frames in the table's colour, so no one has to remember which was lit.
void togliIlluminazione() {
    setcolor(2);
    for (int n = 0; n <= 2; ++n) {
        cornice(n);
    }
    setcolor(15);
}

void illuminaNome(const char* nome, std::int16_t x) {
    setcolor(14);
    settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 3);
    outtextxy(x, 170, nome);
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}
