/*
 * Draws the main menu, waits for one of four keys, runs the screen for '1' or '2' and hands the
 * key back. '3' and Esc are left to the caller, as is showing the menu again, since nothing here
 * loops over it. Tap areas laid over the option lines carry the same key codes, so a choice has
 * one path through getch.
 */
#include "screens/menu.h"

#include "display/bgi/captions.h"
#include "display/bgi/graphics.h"
#include "display/bgi/offered_keys.h"
#include "display/bgi/speech.h"
#include "display/bgi/tap_areas.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"
#include "display/tasti.h"
#include "parole/etichette.h"
#include "parole/frasi.h"
#include "parole/testi.h"
#include "screens/intro.h"
#include "screens/regole.h"

#include <array>
#include <cstring>

namespace {
// dx and dy are offsets from the x and y in menu, the origin that areeOpzioni also receives, so
// text and tap areas move together.
struct RigaMenu {
    std::int16_t dx;
    std::int16_t dy;
    std::int16_t colore;
    const char* testo;
};

// The option lines, 40 pixels apart in font 0 at size 2 (16 pixels a character): each from
// halfway to the line above to halfway to the one below, a little wider than its text, answers
// with its key.
std::array<TapArea, 4> areeOpzioni(std::int16_t x, std::int16_t y) {
    std::array<TapArea, 4> aree{};
    for (std::size_t i = 0; i < aree.size(); ++i) {
        // righeMenu[0] is no option, hence i + 1: tastiMenu must list its keys in the order of
        // righeMenu[1] to righeMenu[4].
        const int larghezza = 16 * static_cast<int>(std::strlen(righeMenu[i + 1]));
        // With y at 140 the first area covers 168 to 207 and the second starts at 208, so they
        // neither overlap nor leave a gap.
        aree[i] = {x - 8, y + 40 * static_cast<int>(i + 1) - 12, larghezza + 16, 40,
                   tastiMenu[i].key};
    }
    return aree;
}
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
    clearCaptions();
    caption(righeMenu[5], Caption::question);
    offerKeys(tastiMenu);
    const std::array<TapArea, 4> aree = areeOpzioni(x, y);
    setTapAreas(aree);

    int n = 0;
    do {
        // Other codes are dropped without a redraw; past the loop n is one of the four accepted
        // keys.
        n = getch();
    } while (n != '1' && n != '2' && n != '3' && n != tastoEsc);
    offerKeys({});
    // Neither introduzione nor regole sets tap areas of its own, so the menu's must be cleared
    // before they run.
    setTapAreas({});

    const char a[2] = {static_cast<char>(n), '\0'};
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    // Echoes the key at y 340, on the row of righeMenu[5].
    outtextxy(x + 150, y + 200, a);
    say(testo(fraseScelta(static_cast<std::int16_t>(n))), Speech::report);

    if (n == '1') {
        // May not return: Esc during the name entry ends the program.
        introduzione(nome);
    } else if (n == '2') {
        regole();
    }
    return static_cast<std::int16_t>(n);
}
