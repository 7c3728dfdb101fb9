// The review keys at the human's card and move questions, keys those questions drop: 4 the
// hand, 5 the table, 6 both piles, 7 the deck and the computer's hand, 8 the last moves, 9
// everything; ',' and '.' step through the last things said, 0 says the question again; at the
// move question a lower-case m, t or l says that the moves are capitals. They only speak.
#pragma once

#include "parole/frasi.h"
#include "rules/gioco.h"

#include <cstdint>

// The report of player gioc's move, for key 8, until the next match.
void ricordaMossa(std::int16_t gioc, const Frase& resoconto);
// A new match: no move yet.
void dimenticaMosse();
// Offers the keys with the question just said; `mossa` for the move question.
void offriRevisione(const Gioco& g, bool mossa);
