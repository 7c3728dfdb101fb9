#include "scene.h"

#include "display/bgi/graphics.h"

void drawScene() {
    // Every colour, as outlines and as single rows.
    for (int c = 0; c < 16; ++c) {
        setcolor(c);
        rectangle(10 + 38 * c, 10, 40 + 38 * c, 40);
        line(10 + 38 * c, 45 + c, 40 + 38 * c, 45 + c);
    }
    // Lines in all directions, and rows that run past the right edge.
    setcolor(10);
    line(20, 80, 300, 200);
    line(300, 80, 20, 200);
    line(160, 70, 160, 210);
    setcolor(12);
    line(0, 230, 640, 230);
    line(-20, 479, 660, 470);
    rectangle(0, 0, 639, 479);
    // Font 0 at several sizes and colours, with the card suits.
    const int sizes[] = {1, 2, 3, 6};
    for (int i = 0; i < 4; ++i) {
        setcolor(11 + i);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, sizes[i]);
        outtextxy(330, 80 + 40 * i, i == 3 ? "\x03\x04\x05\x06" : "Il Tarpolino \x03\x04\x05\x06");
    }
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    outtextxy(20, 300, "winner");
    setcolor(0);
    outtextxy(20, 300, "winner");
    setcolor(14);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(600, 440, "clipped");
    settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 3);
    outtextxy(20, 380, "Il Tarpolino");
}
