/*
 * Checks the moves and carries them out on the match's records. A control function finds whether a
 * card may steal or capture; eseguiMossa then hands the chosen slots to one of three effects.
 * Hands and table close a gap with their last card, so a move can change the slots of the cards
 * that stay.
 */
#include "rules/mosse.h"

std::int16_t controlloTavolo(Carta c, CarteSulTavolo t) {
    for (std::int16_t i = 0; i < t.n; ++i) {
        if (t.carta[i].valore == c.valore) {
            return i;
        }
    }
    return -1;
}

std::int16_t controlloMazzetto(Carta gioc, Carta avv) {
    return gioc.valore == avv.valore ? 1 : -1;
}

void tarpolino(Mazzetto& d, Mazzetto& s) {
    d.ultima = s.ultima;
    // The 1 is the played card: a pile of 3 that steals 5 ends at 9.
    d.tot = static_cast<std::int16_t>(d.tot + s.tot + 1);
    s.tot = 0;
}

void prendiCarta(Gioco& g, std::int16_t cmano, std::int16_t ctav, std::int16_t gioc) {
    Giocatore& p = g.giocatore[gioc];
    // The pile's top is taken before the table's last card moves into the captured slot.
    p.mazzetto.ultima = g.tavolo.carta[ctav];
    // Two cards join the pile, the played one and the captured one.
    p.mazzetto.tot = static_cast<std::int16_t>(p.mazzetto.tot + 2);
    // If ctav is the last slot the card is copied onto itself, and lowering n drops it.
    g.tavolo.carta[ctav] = g.tavolo.carta[g.tavolo.n - 1];
    p.carte.carta[cmano] = p.carte.carta[p.carte.n - 1];
    --g.tavolo.n;
    --p.carte.n;
}

void lasciaCarta(Gioco& g, std::int16_t cmano, std::int16_t gioc) {
    CarteInMano& mano = g.giocatore[gioc].carte;
    // Slot n is the first free one, so n must still be below maxCarteTavolo here.
    g.tavolo.carta[g.tavolo.n] = mano.carta[cmano];
    mano.carta[cmano] = mano.carta[mano.n - 1];
    ++g.tavolo.n;
    --mano.n;
}

void rubaMazzetto(Gioco& g, std::int16_t cmano, std::int16_t gioc) {
    Giocatore& ladro = g.giocatore[gioc];
    Giocatore& derubato = g.giocatore[1 - gioc];
    tarpolino(ladro.mazzetto, derubato.mazzetto);
    ladro.carte.carta[cmano] = ladro.carte.carta[ladro.carte.n - 1];
    --ladro.carte.n;
    // Only now: tarpolino has already copied the robbed top card.
    derubato.mazzetto.ultima = cartaVuota;
}

void eseguiMossa(Gioco& g, MossaScelta mossa, std::int16_t gioc) {
    switch (mossa.tipo) {
    case mossaRuba:
        rubaMazzetto(g, mossa.cmano, gioc);
        break;
    case mossaPrendi:
        prendiCarta(g, mossa.cmano, mossa.ctav, gioc);
        break;
    // Any kind other than a steal or a capture is played as a leave.
    default:
        lasciaCarta(g, mossa.cmano, gioc);
        break;
    }
}
