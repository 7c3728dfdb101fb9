// Whole matches played by the rules alone, with no drawing: the set-up, the turn loop and the
// deals at the start of the human's turns, as the program plays them. Shared by the property
// tests and the benchmark.
#pragma once

#include "rules/computer.h"
#include "rules/gioco.h"
#include "rules/mazzo.h"
#include "rules/mosse.h"

#include <cstdint>

namespace partita {

constexpr std::int16_t human = 0;
constexpr std::int16_t computer = 1;

// Every (card, move) pair the human's turn would accept for player `gioc`.
struct AllowedMoves {
    MossaScelta move[9];
    int n;
};

inline AllowedMoves allowedMoves(const Gioco& g, std::int16_t gioc) {
    AllowedMoves allowed{};
    const CarteInMano& hand = g.giocatore[gioc].carte;
    const Carta opponentTop = g.giocatore[1 - gioc].mazzetto.ultima;
    for (std::int16_t slot = 0; slot < hand.n; ++slot) {
        if (controlloMazzetto(hand.carta[slot], opponentTop) == 1) {
            allowed.move[allowed.n++] = {mossaRuba, slot, -1};
        }
        const std::int16_t pos = controlloTavolo(hand.carta[slot], g.tavolo);
        if (pos != -1) {
            allowed.move[allowed.n++] = {mossaPrendi, slot, pos};
        }
        allowed.move[allowed.n++] = {mossaLascia, slot, -1};
    }
    return allowed;
}

inline void setUpMatch(Gioco& g, unsigned seed) {
    inizializza(g);
    mischiaMazzo(g.mazzo, seed);
    distribuisciTavolo(g.tavolo, g.mazzo);
    distribuisciCarte(g.giocatore[0], g.mazzo);
    distribuisciCarte(g.giocatore[1], g.mazzo);
}

enum class Event { deal, humanMove, computerMove };

// More passes than any match can last; a broken rule ends the loop here instead of hanging.
constexpr int maxPasses = 40;

// Plays one match from `seed`. `chooseHuman(g, allowed)` returns the index of the human's move
// in `allowed`; `observe(g, event, pass, move)` sees the game after every deal and every move,
// with the 1-based number of the pass (one human and one computer turn) and the move played
// (nullptr for a deal). Returns the passes played.
template <typename ChooseHuman, typename Observe>
int playMatch(Gioco& g, unsigned seed, ChooseHuman&& chooseHuman, Observe&& observe) {
    setUpMatch(g, seed);
    int pass = 0;
    do {
        ++pass;
        if (g.giocatore[1].carte.n == 0) {
            distribuisciCarte(g.giocatore[0], g.mazzo);
            distribuisciCarte(g.giocatore[1], g.mazzo);
            observe(static_cast<const Gioco&>(g), Event::deal, pass, nullptr);
        }
        const AllowedMoves allowed = allowedMoves(g, human);
        const MossaScelta humanMove =
            allowed.move[chooseHuman(static_cast<const Gioco&>(g), allowed)];
        eseguiMossa(g, humanMove, human);
        observe(static_cast<const Gioco&>(g), Event::humanMove, pass, &humanMove);
        const MossaScelta computerMove = sceltaComputer(g);
        eseguiMossa(g, computerMove, computer);
        observe(static_cast<const Gioco&>(g), Event::computerMove, pass, &computerMove);
    } while ((g.mazzo.n != 0 || g.giocatore[1].carte.n != 0) && pass < maxPasses);
    return pass;
}

} // namespace partita
