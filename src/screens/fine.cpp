/*
 * Draws the farewell from a table of text lines, speaks it, puts the closing prompt in the
 * captions and ends the process once a key arrives. Control never comes back, so a caller such as
 * intrNome needs no code for what follows.
 */
#include "screens/fine.h"

#include "display/bgi/captions.h"
#include "display/bgi/graphics.h"
#include "display/bgi/speech.h"
#include "display/schermo.h"
#include "display/un_tasto.h"
#include "parole/etichette.h"
#include "parole/frasi.h"
#include "parole/testi.h"

#include <cstdlib>

namespace {
// One line of text with all the drawing state it needs. Font, size and colour persist between
// calls, so the loop sets them again for each row and the rows can be reordered freely.
struct Scritta {
    int font;
    int size;
    int colore;
    int x;
    int y;
    const char* testo;
};
} // namespace

void fine() {
    static constexpr Scritta scritte[] = {
        {DEFAULT_FONT, 2, 15, 110, 100, ringraziamento},
        {TRIPLEX_SCR_FONT, 6, 14, 135, 135, titoloGioco},
        {DEFAULT_FONT, 2, 15, 210, 220, programmatoDa},
        {DEFAULT_FONT, 3, 1, 260, 260, crediti[0]},
        {DEFAULT_FONT, 3, 2, 240, 310, crediti[1]},
        {DEFAULT_FONT, 3, 3, 275, 360, crediti[2]},
        {DEFAULT_FONT, 3, 4, 275, 410, crediti[3]},
        {DEFAULT_FONT, 1, 15, 150, 465, invitoFine},
    };

    cancellaSchermo(480);
    titolo();
    for (const Scritta& s : scritte) {
        settextstyle(s.font, HORIZ_DIR, s.size);
        setcolor(s.colore);
        outtextxy(s.x, s.y, s.testo);
    }
    say(testo(fraseFine()), Speech::question);
    clearCaptions();
    caption(invitoFine, Caption::question);
    aspettaUnTasto({&tastoContinua, 1});
    // No shut-down call: the process's end releases the display.
    std::exit(0);
}
