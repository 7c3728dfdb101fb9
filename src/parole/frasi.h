// What the game says: each screen and each event as a sentence in the game's Italian, built from
// the game's records and the texts the screens draw (testi.h), for a player who listens or reads
// with a screen reader. The screens hand them to say() as they draw.
#pragma once

#include "rules/gioco.h"
#include "rules/mosse.h"

#include <cstdint>
#include <string>

// "7 di cuori": the value as a number, the suit in words.
std::string nomeCarta(Carta c);

// The name entry's question, under the title.
std::string fraseIntroduzione();
// A character typed into the name: itself, a blank as "spazio"; nothing for a control code.
std::string fraseCarattere(char c);
// The menu's question, and the key it echoes ("Scelta: 1.", ... "Scelta: Esc.").
std::string fraseMenu();
std::string fraseScelta(std::int16_t tasto);
// The rules screen, read through, and its question.
std::string fraseRegole();

// The card question of the human's turn: the turn line, then the table as a player sees it (the
// hand with each card's number, the cards on the table, the computer's cards, both piles with
// their top card and count, the deck), then "Carta -> ".
std::string fraseDomandaCarta(const Gioco& g);
// The card chosen, by its number and its name.
std::string fraseCartaScelta(const Gioco& g, std::int16_t carta);
// The move question, with what a move depends on: the table and the computer's pile.
std::string fraseDomandaMossa(const Gioco& g);
// A move the card does not allow (`mossa` 'M' or 'T'), which is asked again.
std::string fraseRifiutata(Carta c, std::int16_t mossa);
// The report of player gioc's move, before it is carried out: the line the screen draws, then
// the card played and what it took.
std::string fraseMossa(const Gioco& g, MossaScelta mossa, std::int16_t gioc);

// The result of the match with both piles' counts; then the same with the question after it.
// g points to Gioco.giocatore, as for vincitore.
std::string fraseRisultato(const Giocatore* g);
std::string fraseDomandaRisultato(const Giocatore* g);

// The farewell screen and its question.
std::string fraseFine();
