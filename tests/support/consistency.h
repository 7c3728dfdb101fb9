// What holds between any two moves of a match: every count in range and the 40 cards all
// accounted for, none in two places. Shared by the property tests, the soak and the fuzzer.
#pragma once

#include "rules/gioco.h"

#include <string>

namespace partita {

// Empty when the game is consistent; otherwise what is wrong with it.
inline std::string inconsistency(const Gioco& g) {
    auto outOfRange = [](const char* what, int n, int most) {
        return n < 0 || n > most ? std::string(what) + " holds " + std::to_string(n) : "";
    };
    std::string wrong =
        outOfRange("the deck", g.mazzo.n, 30) + outOfRange("the table", g.tavolo.n, maxCarteTavolo);
    for (const Giocatore& p : g.giocatore) {
        wrong += outOfRange("a hand", p.carte.n, 3) + outOfRange("a pile", p.mazzetto.tot, 40);
    }
    if (!wrong.empty()) {
        return wrong;
    }
    const int total = g.mazzo.n + g.tavolo.n + g.giocatore[0].carte.n + g.giocatore[1].carte.n +
                      g.giocatore[0].mazzetto.tot + g.giocatore[1].mazzetto.tot;
    if (total != 40) {
        return std::to_string(total) + " cards in all";
    }

    bool seen[11][7] = {};
    auto place = [&](const Carta& c, const char* where) -> std::string {
        const bool real = c.valore >= 1 && c.valore <= 10 && c.seme >= 3 && c.seme <= 6;
        if (real && !seen[c.valore][c.seme]) {
            seen[c.valore][c.seme] = true;
            return "";
        }
        return (real ? "card twice: " : "no such card: ") + std::to_string(c.valore) + " of suit " +
               std::to_string(c.seme) + " in " + where;
    };
    for (int k = 0; k < g.mazzo.n && wrong.empty(); ++k) {
        wrong = place(g.mazzo.carta[k], "the deck");
    }
    for (int k = 0; k < g.tavolo.n && wrong.empty(); ++k) {
        wrong = place(g.tavolo.carta[k], "the table");
    }
    for (const Giocatore& p : g.giocatore) {
        for (int k = 0; k < p.carte.n && wrong.empty(); ++k) {
            wrong = place(p.carte.carta[k], "a hand");
        }
        const bool marker = p.mazzetto.ultima.valore == cartaVuota.valore &&
                            p.mazzetto.ultima.seme == cartaVuota.seme;
        if (wrong.empty() && (p.mazzetto.tot == 0) != marker) {
            wrong = marker
                        ? "a pile of " + std::to_string(p.mazzetto.tot) + " under the empty marker"
                        : "an empty pile with a top card";
        }
        if (wrong.empty() && !marker) {
            wrong = place(p.mazzetto.ultima, "a pile's top"); // a captured card, out of play
        }
    }
    return wrong;
}

} // namespace partita
