// The end of a match: who won, the animated result screen and the question that follows.
#pragma once

#include "rules/gioco.h"

#include <cstdint>

// g points to Gioco.giocatore: [0] the human, [1] the computer. Decides by the piles' counts,
// shows the result and returns 1 when the key typed after it is Esc, else 0.
std::int16_t vincitore(Giocatore* g);
// "The winner is" glides in, then the name blinks at (xnome, 300) and stays.
void grVincitore(const char* nome, std::int16_t xnome);
// "La partita e' finita in parita'..." glides in.
void grPareggio();
