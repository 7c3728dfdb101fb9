/*
 * Draws the options, speaks them, waits for one of four keys and echoes it. The name entry and the
 * rules run from here before the key is returned, so the caller only has to call menu again to
 * show the options afresh.
 */
#include "screens/menu.h"

#include "display/bgi/graphics.h"
#include "display/bgi/speech.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"
#include "display/tasti.h"
#include "parole/frasi.h"
#include "parole/testi.h"
#include "screens/intro.h"
#include "screens/regole.h"

namespace {
// dx and dy are offsets from the menu's corner: {130, 0} draws the heading at 250, 140.
struct RigaMenu {
    std::int16_t dx;
    std::int16_t dy;
    std::int16_t colore;
    const char* testo;
};
} // namespace

std::int16_t menu(char* nome) {
    const std::int16_t x = 120;
    const std::int16_t y = 140;
    static constexpr RigaMenu righe[] = {
        {130, 0, 10, righeMenu[0]}, {0, 40, 14, righeMenu[1]},  {0, 80, 12, righeMenu[2]},
        {0, 120, 13, righeMenu[3]}, {0, 160, 11, righeMenu[4]}, {0, 200, 15, righeMenu[5]},
    };

    cancellaSchermo(480);
    titolo();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    for (const RigaMenu& r : righe) {
        setcolor(r.colore);
        outtextxy(x + r.dx, y + r.dy, r.testo);
    }
    say(testo(fraseMenu()), Speech::question);

    int n = 0;
    do {
        // Other keys are dropped without echo or speech.
        n = getch();
    } while (n != '1' && n != '2' && n != '3' && n != tastoEsc);

    const char a[2] = {static_cast<char>(n), '\0'};
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    // The same row as the question, whose dy is 200.
    outtextxy(x + 150, y + 200, a);
    say(testo(fraseScelta(static_cast<std::int16_t>(n))), Speech::report);

    if (n == '1') {
        introduzione(nome);
    } else if (n == '2') {
        regole();
    }
    return static_cast<std::int16_t>(n);
}
