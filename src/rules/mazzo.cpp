/*
 * Fills the deck in suit order, shuffles it by random swaps and deals from its end, where n is
 * both the count and one past the next card. inizializza must run first, since the shuffle swaps
 * over all 40 slots whatever n says. Dealing only lowers n and leaves the dealt cards in the
 * array.
 */
#include "rules/mazzo.h"

#include "display/bgi/wall_clock.h"
#include "rules/casuale.h"

void inizializza(Gioco& m) {
    std::int16_t puntatore = 0;
    for (std::int16_t i = 3; i <= 6; ++i) {
        for (std::int16_t j = 1; j <= 10; ++j) {
            m.mazzo.carta[puntatore] = Carta{j, i};
            ++puntatore;
        }
    }
    m.mazzo.n = 40;
    m.giocatore[0].carte.n = 0;
    m.giocatore[1].carte.n = 0;
    m.giocatore[0].mazzetto.tot = 0;
    m.giocatore[1].mazzetto.tot = 0;
    m.tavolo.n = 0;
    m.giocatore[0].mazzetto.ultima = cartaVuota;
    m.giocatore[1].mazzetto.ultima = cartaVuota;
}

void mischiaMazzo(Mazzo& m) {
    mischiaMazzo(m, static_cast<unsigned>(wallClock()));
}

void mischiaMazzo(Mazzo& m, unsigned seme) {
    seminaCasuale(seme);
    // Swaps only reorder the deck, so no card is lost or doubled; when i equals j the pass changes
    // nothing.
    for (std::int16_t punt = 0; punt < 100; ++punt) {
        // Two statements, so that i is always the first draw.
        const auto i = static_cast<std::int16_t>(casuale() % 40);
        const auto j = static_cast<std::int16_t>(casuale() % 40);
        const Carta temp = m.carta[j];
        m.carta[j] = m.carta[i];
        m.carta[i] = temp;
    }
}

void distribuisciTavolo(CarteSulTavolo& t, Mazzo& m) {
    t.n = 0;
    for (std::int16_t i = 0; i < 4; ++i) {
        // From a full deck, slots 39, 38, 37 and 36 go to the table and n ends at 36.
        t.carta[i] = m.carta[m.n - 1];
        --m.n;
    }
    t.n = 4;
}

void distribuisciCarte(Giocatore& g, Mazzo& m) {
    for (std::int16_t i = 0; i < 3; ++i) {
        // Needs three cards left in the deck, as n is not tested before it is used as an index.
        g.carte.carta[i] = m.carta[m.n - 1];
        --m.n;
    }
    g.carte.n = 3;
}
