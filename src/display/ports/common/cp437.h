// Typed text as the code page 437 codes a PC keyboard gave, shared by every backend.
#pragma once

#include "display/bgi/backend.h"
#include "display/bgi/code_page.h"

#include <array>
#include <optional>
#include <string_view>

// Queues the character as its code page 437 code; one that code page lacks, or a control
// character (its key gives its code itself), gives nothing.
void typeCharacter(char32_t character, KeyQueue& keys);
// Queues each character of the UTF-8 text as its code page 437 code. Characters that code page
// lacks, control characters (their keys give their codes themselves) and malformed sequences
// give nothing.
void typeText(const char* utf8, KeyQueue& keys);
// The character of a text that is exactly one well-formed UTF-8 sequence.
std::optional<char32_t> oneCharacter(std::string_view utf8);
