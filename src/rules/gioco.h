// The records of a match.
#pragma once

#include <cstdint>

struct Carta {
    std::int16_t valore; // 1-10; 0 only in the marker card
    std::int16_t seme;   // 3 hearts, 4 diamonds, 5 clubs, 6 spades (code-page-437 glyphs); 1 marker
};

// The top card of an empty pile; it matches no card.
constexpr Carta cartaVuota{0, 1};

struct CarteInMano {
    Carta carta[3];
    std::int16_t n;
};

struct Mazzetto {
    Carta ultima;
    std::int16_t tot;
};

// Room for every card that can reach the table: a player who keeps leaving cards can bring
// more than the 22 that the screen's two rows of 11 show at full spacing.
constexpr int maxCarteTavolo = 40;

struct CarteSulTavolo {
    Carta carta[maxCarteTavolo];
    std::int16_t n;
};

struct Mazzo {
    Carta carta[40];
    std::int16_t n;
};

struct Giocatore {
    CarteInMano carte;
    Mazzetto mazzetto;
    char nome[13];
};

struct Gioco {
    Giocatore giocatore[2]; // 0 the human, 1 the computer
    CarteSulTavolo tavolo;
    Mazzo mazzo;
};
