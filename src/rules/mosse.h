// The checks and effects of the three moves: steal, capture, leave.
#pragma once

#include "rules/gioco.h"

// Slot of the first table card of c's value, or -1.
std::int16_t controlloTavolo(Carta c, CarteSulTavolo t);
// 1 when the two values are equal, else -1.
std::int16_t controlloMazzetto(Carta gioc, Carta avv);
// Pile d takes pile s and the played card.
void tarpolino(Mazzetto& d, Mazzetto& s);
void prendiCarta(Gioco& g, std::int16_t cmano, std::int16_t ctav, std::int16_t gioc);
void lasciaCarta(Gioco& g, std::int16_t cmano, std::int16_t gioc);
