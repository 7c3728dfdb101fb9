// The computer's choice, with no screen: the rules alone link it.
#include "rules/computer.h"

MossaScelta sceltaComputer(const Gioco& g) {
    const CarteInMano& mano = g.giocatore[1].carte;
    for (std::int16_t i = 0; i < mano.n; ++i) {
        // An empty human pile has the marker on top, whose value 0 equals no card from 1 to 10, so
        // it is never stolen.
        if (controlloMazzetto(mano.carta[i], g.giocatore[0].mazzetto.ultima) == 1) {
            return {mossaRuba, i, -1};
        }
    }
    for (std::int16_t c1 = 0; c1 < mano.n; ++c1) {
        const std::int16_t tav = controlloTavolo(mano.carta[c1], g.tavolo);
        if (tav != -1) {
            return {mossaPrendi, c1, tav};
        }
    }
    // Slot 0 needs a hand that is not empty.
    return {mossaLascia, 0, -1};
}
