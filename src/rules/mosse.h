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

// The whole steal, as both turns complete it: tarpolino into the mover's pile, then the card
// leaves the hand, then the opponent's top card becomes the marker.
void rubaMazzetto(Gioco& g, std::int16_t cmano, std::int16_t gioc);

// The three moves, numbered as the human's turn numbers them.
constexpr std::int16_t mossaRuba = 0;
constexpr std::int16_t mossaPrendi = 1;
constexpr std::int16_t mossaLascia = 2;

// A move already found allowed: the kind, the hand slot played and, for a capture, the table
// slot that controlloTavolo gave (-1 otherwise).
struct MossaScelta {
    std::int16_t tipo;
    std::int16_t cmano;
    std::int16_t ctav;
};

// Carries out an allowed move for player gioc; it checks nothing.
void eseguiMossa(Gioco& g, MossaScelta mossa, std::int16_t gioc);
