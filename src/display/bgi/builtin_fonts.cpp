/*
 * Looks a font up by exact name among those compiled in and parses its text afresh on each call.
 */
#include "display/bgi/builtin_fonts.h"

#include <cstring>

JhfStatus readBuiltinFont(const char* name, JhfFont& file) {
    for (const BuiltinFont& font : builtinFontFiles) {
        if (std::strcmp(font.name, name) == 0) {
            return parseJhf(font.text, file) ? JhfStatus::ok : JhfStatus::invalid;
        }
    }
    return JhfStatus::missing;
}
