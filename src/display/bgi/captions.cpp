/*
 * Turns caption text from code page 437 into UTF-8 and hands it to the backend; while the layer is
 * not open, nothing happens.
 */
#include "display/bgi/captions.h"

#include "display/bgi/code_page.h"
#include "display/bgi/layer.h"

#include <string>

void caption(std::string_view line, Caption kind) {
    LayerState& s = layer();
    if (s.open) {
        std::string utf8;
        appendUtf8FromCodePage(utf8, line);
        s.backend->showCaption(utf8, kind);
    }
}

void clearCaptions() {
    LayerState& s = layer();
    if (s.open) {
        s.backend->clearCaptions();
    }
}
