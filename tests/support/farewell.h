// Whether a frame is the farewell screen, the one way out of the program.
#pragma once

#include "bitmap_text.h"

inline bool showsFarewell(const Framebuffer& frame) {
    return showsBitmapText(frame, 150, 465, 1, "Premi un tasto per terminare il programma...", 15);
}
