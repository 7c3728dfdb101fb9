/*
 * Tells the backend of the line being typed while graphics are open, turning the text from code
 * page 437 into UTF-8 first.
 */
#include "display/bgi/text_entry.h"

#include "display/bgi/code_page.h"
#include "display/bgi/layer.h"

void showTextEntry(std::string_view typed) {
    LayerState& s = layer();
    if (s.open) {
        std::string utf8;
        appendUtf8FromCodePage(utf8, typed);
        s.backend->showTextEntry(utf8);
    }
}

void endTextEntry() {
    LayerState& s = layer();
    if (s.open) {
        s.backend->endTextEntry();
    }
}
