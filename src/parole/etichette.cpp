/*
 * Builds a card key's label from its digit, a separator and the card's name.
 */
#include "parole/etichette.h"

#include <algorithm>
#include <cstring>

Etichetta etichettaCarta(std::int16_t i, Carta c) {
    const Frase nome = nomeCarta(c);
    Etichetta e{};
    const char prima[] = {static_cast<char>('1' + i), ' ', '\xFA', ' '};
    std::memcpy(e.testo, prima, sizeof prima);
    // At most 32 - 4 - 1 = 27 characters of the name fit; e starts zeroed, so the text stays
    // terminated.
    const std::size_t n = std::min(nome.n, sizeof e.testo - sizeof prima - 1);
    std::memcpy(e.testo + sizeof prima, nome.testo, n);
    e.n = sizeof prima + n;
    return e;
}
