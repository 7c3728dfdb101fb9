#include "screens/fine.h"

#include "display/bgi/graphics.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"

#include <cstdlib>

namespace {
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
        {DEFAULT_FONT, 2, 15, 110, 100, "Grazie per aver utilizzato"},
        {TRIPLEX_SCR_FONT, 6, 14, 135, 135, "Il Tarpolino"},
        {DEFAULT_FONT, 2, 15, 210, 220, "Programmed by:"},
        {DEFAULT_FONT, 3, 1, 260, 260, "Ideas"},
        {DEFAULT_FONT, 3, 2, 240, 310, "Graphic"},
        {DEFAULT_FONT, 3, 3, 275, 360, "Code"},
        {DEFAULT_FONT, 3, 4, 275, 410, "Test"},
        {DEFAULT_FONT, 1, 15, 150, 465, "Premi un tasto per terminare il programma..."},
    };

    cancellaSchermo(480);
    titolo();
    for (const Scritta& s : scritte) {
        settextstyle(s.font, HORIZ_DIR, s.size);
        setcolor(s.colore);
        outtextxy(s.x, s.y, s.testo);
    }
    getch();
    // No shut-down call: the process's end releases the display.
    std::exit(0);
}
