// What the game says: each screen and each event as a sentence in the game's Italian, built from
// the game's records and the texts the screens draw (testi.h), for a player who listens or reads
// with a screen reader. The screens hand them to say() as they draw.
#pragma once

#include "rules/gioco.h"
#include "rules/mosse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A sentence, in a buffer of its own: room for the longest, the rules read through.
struct Frase {
    char testo[2048];
    std::size_t n;
};

// The sentence's text, as say() takes it.
std::string_view testo(const Frase& f);

// "7 di cuori": the value as a number, the suit in words.
Frase nomeCarta(Carta c);

// The name entry's question, under the title.
Frase fraseIntroduzione();
// A character typed into the name: itself, a blank as "spazio"; nothing for a control code.
Frase fraseCarattere(char c);
// The menu's question, and the key it echoes ("Scelta: 1.", ... "Scelta: Esc.").
Frase fraseMenu();
Frase fraseScelta(std::int16_t tasto);
// The rules screen, read through, and its question.
Frase fraseRegole();

// The card question of the human's turn: the turn line, then the table as a player sees it (the
// hand with each card's number, the cards on the table, the computer's cards, both piles with
// their top card and count, the deck), then "Carta -> ".
Frase fraseDomandaCarta(const Gioco& g);
// The card chosen, by its number and its name.
Frase fraseCartaScelta(const Gioco& g, std::int16_t carta);
// The move question, with what a move depends on: the table and the computer's pile.
Frase fraseDomandaMossa(const Gioco& g);
// A move the card does not allow (`mossa` 'M' or 'T'), which is asked again.
Frase fraseRifiutata(Carta c, std::int16_t mossa);
// The report of player gioc's move, before it is carried out: the line the screen draws, then
// the card played and what it took.
Frase fraseMossa(const Gioco& g, MossaScelta mossa, std::int16_t gioc);

// The result of the match with both piles' counts; then the same with the question after it.
// g points to Gioco.giocatore, as for vincitore.
Frase fraseRisultato(const Giocatore* g);
Frase fraseDomandaRisultato(const Giocatore* g);

// The farewell screen and its question.
Frase fraseFine();
