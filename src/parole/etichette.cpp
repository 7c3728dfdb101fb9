#include "parole/etichette.h"

#include <cstring>

Frase etichettaCarta(std::int16_t i, Carta c) {
    const Frase nome = nomeCarta(c);
    Frase f{};
    const char prima[] = {static_cast<char>('1' + i), ' ', '\xFA', ' '};
    std::memcpy(f.testo, prima, sizeof prima);
    std::memcpy(f.testo + sizeof prima, nome.testo, nome.n);
    f.n = sizeof prima + nome.n;
    return f;
}
