/*
 * Draws the rules on a single page, speaks them, repeats them as captions and blocks until a key
 * is pressed. Both loops walk righeRegole, so a changed line shows up in the drawing and the
 * captions alike.
 */
#include "screens/regole.h"

#include "display/bgi/captions.h"
#include "display/bgi/graphics.h"
#include "display/bgi/speech.h"
#include "display/schermo.h"
#include "display/un_tasto.h"
#include "parole/etichette.h"
#include "parole/frasi.h"
#include "parole/testi.h"

void regole() {
    cancellaSchermo(480);
    titolo();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(12);
    outtextxy(100, 70, titoloRegole);
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 1);
    setcolor(15);
    int y = 90;
    // From y 90 down, 20 pixels apart; the three move keys are indented.
    for (const char* riga : righeRegole) {
        // Only the first character decides the indent. An empty line still takes its 20 pixels,
        // and a nineteenth line would start at y 450, close above the prompt at 465.
        outtextxy(riga[0] == '-' ? 30 : 10, y, riga);
        y += 20;
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(185, 465, invitoRegole);
    say(testo(fraseRegole()), Speech::question);
    clearCaptions();
    for (const char* riga : righeRegole) {
        caption(riga, Caption::text);
    }
    caption(invitoRegole, Caption::question);
    aspettaUnTasto({&tastoContinua, 1});
}
