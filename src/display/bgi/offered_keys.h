// The keys the question being asked takes, each named by what it does there: a port that shows
// keys to tap or click (the page's row) offers these alone, so that the program, which knows its
// question, is the one place that says which keys answer it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

struct OfferedKey {
    // The key code it types.
    int key;
    // Its name, in code page 437 (UTF-8 once it reaches a backend): the key and what it does,
    // "1 Cambia il nome", or what it does alone where any key would do, "Continua".
    std::string_view label;
};

// The most keys a question offers; a port may show no more.
inline constexpr std::size_t maxOfferedKeys = 8;

// From now on the question takes `keys`, in the order given; an empty list: the program asks
// nothing (it has been answered, or the computer is thinking).
void offerKeys(std::span<const OfferedKey> keys);
