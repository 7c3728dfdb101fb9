// Comparing and printing cards in test expectations, and the cards of the ordered deck.
#pragma once

#include "rules/gioco.h"

#include <ostream>

inline bool operator==(const Carta& a, const Carta& b) {
    return a.valore == b.valore && a.seme == b.seme;
}

inline std::ostream& operator<<(std::ostream& os, const Carta& c) {
    return os << '{' << c.valore << ", " << c.seme << '}';
}

// Slot k of the ordered deck: hearts 1 to 10, then diamonds, clubs, spades (k from 40 wraps).
inline Carta cartaOrdinata(int k) {
    return {static_cast<std::int16_t>(k % 10 + 1), static_cast<std::int16_t>(k / 10 % 4 + 3)};
}
