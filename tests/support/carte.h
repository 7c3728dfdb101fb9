// Comparing and printing cards in test expectations.
#pragma once

#include "rules/gioco.h"

#include <ostream>

inline bool operator==(const Carta& a, const Carta& b) {
    return a.valore == b.valore && a.seme == b.seme;
}

inline std::ostream& operator<<(std::ostream& os, const Carta& c) {
    return os << '{' << c.valore << ", " << c.seme << '}';
}
