// Stand-in until the Hershey fonts land; removed then.
#include "display/stroked_font.h"
bool loadStrokedFonts(const char*) {
    return true;
}
void drawStrokedText(Framebuffer&, int, int, int, int, const char*, std::uint8_t) {}
