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

// The card question of the human's turn, brief: what the choice of a card needs, once (the hand
// with each card's number, the table, the computer's top card when it has a pile, since a steal
// depends on it), then "Carta". Asked again after a refused move, "Carta" alone (fraseTesto).
Frase fraseDomandaCarta(const Gioco& g);
// A screen's text alone, said as a sentence: a question asked again, the result's question.
Frase fraseTesto(const char* testo);
// The card chosen, by its name (its number was just typed).
Frase fraseCartaScelta(const Gioco& g, std::int16_t carta);
// The move question: the three moves' letters (the card chosen is said just before it).
Frase fraseDomandaMossa();

// What the review keys say at the human's questions: the hand, the table, both piles with their
// top card and count, the deck and the computer's hand, everything as the screen shows it, and
// the last moves (either may be missing).
Frase fraseMano(const Gioco& g);
Frase fraseTavolo(const Gioco& g);
Frase fraseMazzetti(const Gioco& g);
Frase fraseMazzo(const Gioco& g);
Frase fraseTutto(const Gioco& g);
Frase fraseUltimeMosse(const Frase* umano, const Frase* computer);
// A lower-case move letter, which the move question drops.
Frase fraseMaiuscole();
// Both hands dealt again: what is left in the deck.
Frase fraseNuovaDistribuzione(const Gioco& g);
// What the speech chord says as it turns speech on, and off.
inline constexpr const char* voceAttiva = "Voce attiva.";
inline constexpr const char* voceSpenta = "Voce spenta.";
// A move the card does not allow (`mossa` 'M' or 'T'), which is asked again.
Frase fraseRifiutata(Carta c, std::int16_t mossa);
// The report of player gioc's move, before it is carried out, as one sentence: who, the pile
// stolen or the card taken or left, and with which card.
Frase fraseMossa(const Gioco& g, MossaScelta mossa, std::int16_t gioc);

// The result of the match with both piles' counts, said once as the result screen begins; then
// the question after it. g points to Gioco.giocatore, as for vincitore.
Frase fraseRisultato(const Giocatore* g);

// The farewell screen and its question.
Frase fraseFine();
