// BGI-style drawing calls: one 640 x 480 surface of the 16 EGA/VGA colours.
#pragma once

// graphresult() codes.
enum {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grFontNotFound = -11,
    grIOerror = -12,
    grInvalidFont = -13,
};

// Fonts and the one direction the game uses.
enum { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SIMPLEX_FONT = 6, TRIPLEX_SCR_FONT = 7 };
enum { HORIZ_DIR = 0 };
enum { DETECT = 0 };

// Opens the display through the current backend and loads the stroked fonts from `path`.
void initgraph(int* driver, int* mode, const char* path);
int graphresult();
const char* grapherrormsg(int code);

void setcolor(int colour);
int getcolor();
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);

struct textsettingstype {
    int font;
    int direction;
    int charsize;
};
void settextstyle(int font, int direction, int size);
void gettextsettings(textsettingstype* settings);
void outtextxy(int x, int y, const char* text);
