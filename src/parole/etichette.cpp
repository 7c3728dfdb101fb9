#include "parole/etichette.h"

#include <algorithm>
#include <cstring>

Etichetta etichettaCarta(std::int16_t i, Carta c) {
    const Frase nome = nomeCarta(c);
    Etichetta f{};
    const char prima[] = {static_cast<char>('1' + i), ' ', '\xFA', ' '};
    std::memcpy(f.testo, prima, sizeof prima);
    // A card's name is a dozen characters; the zeros after it end the text.
    const std::size_t n = std::min(nome.n, sizeof f.testo - sizeof prima - 1);
    std::memcpy(f.testo + sizeof prima, nome.testo, n);
    f.n = sizeof prima + n;
    return f;
}
