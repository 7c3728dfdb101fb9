/*
 * Plays the human's turn, from the deal to the spoken report. mossaGiocatore asks for a card and a
 * move until the rules allow the pair, and only then changes the game through eseguiMossa. Both
 * answers come through leggiTasto, where Esc ends the program, so the code after a read handles
 * card and move keys alone. Each question is drawn, spoken and captioned.
 */
#include "match/turno.h"

#include "display/bgi/captions.h"
#include "display/bgi/graphics.h"
#include "display/bgi/offered_keys.h"
#include "display/bgi/speech.h"
#include "display/bgi/waits.h"
#include "display/carte.h"
#include "display/schermo.h"
#include "display/tasti.h"
#include "display/tavolo.h"
#include "match/revisione.h"
#include "parole/etichette.h"
#include "parole/frasi.h"
#include "parole/testi.h"
#include "rules/mazzo.h"
#include "rules/mosse.h"
#include "screens/fine.h"

#include <array>
#include <cstring>
#include <span>

namespace {
// Reads keys until one is accepted; every other key is dropped with nothing drawn.
// The keys offered meanwhile, and none once one is accepted.
template <typename Accetta>
std::int16_t leggiTasto(std::span<const OfferedKey> offerti, Accetta accetta) {
    offerKeys(offerti);
    std::int16_t tasto = 0;
    do {
        tasto = static_cast<std::int16_t>(getch());
    } while (!accetta(tasto));
    offerKeys({});
    if (tasto == tastoEsc) {
        fine();
    }
    return tasto;
}

// The hand's cards by number and name, then Esc; the names' room with them.
struct TastiCarte {
    std::array<Etichetta, 3> etichette;
    std::array<OfferedKey, 4> tasti;
    std::size_t n;
};

// Filled through a reference, so that the pointers given to the keys are to labels in the caller's
// own struct. The hand may hold three cards at most: that is the room in etichette, and Esc takes
// the fourth place in tasti.
void tastiCarte(TastiCarte& t, const CarteInMano& mano) {
    t.n = 0;
    for (std::int16_t i = 0; i < mano.n; ++i) {
        t.etichette[i] = etichettaCarta(i, mano.carta[i]);
        t.tasti[t.n++] = {'1' + i, {t.etichette[i].testo, t.etichette[i].n}};
    }
    t.tasti[t.n++] = tastoEsci;
}

void eco(int x, int y, std::int16_t tasto) {
    const char testo[2] = {static_cast<char>(tasto), '\0'};
    outtextxy(x, y, testo);
}
} // namespace

// "Anna" and "'s turn" give "Anna 's turn": 4 + 7 characters, the blank and the zero, 13 in all.
// The room in dest is not checked here.
void copiaStringa(char* dest, const char* src1, const char* src2) {
    int i = 0;
    for (; src1[i] != '\0'; ++i) {
        dest[i] = src1[i];
    }
    dest[i++] = ' ';
    for (int j = 0; src2[j] != '\0'; ++j) {
        dest[i++] = src2[j];
    }
    dest[i] = '\0';
}

void mossaGiocatore(Gioco& g) {
    Giocatore& umano = g.giocatore[0];
    Giocatore& computer = g.giocatore[1];
    std::int16_t contr = -1;
    std::int16_t pos = -1;
    bool rifiutata = false;
    char mess[100];

    // The human plays first and the turns alternate, so one test serves for both hands. The deal
    // comes before disegnaTavolo, which then draws the new cards.
    if (computer.carte.n == 0) {
        distribuisciCarte(umano, g.mazzo);
        distribuisciCarte(computer, g.mazzo);
        say(testo(fraseNuovaDistribuzione(g)), Speech::report);
    }
    disegnaTavolo(g);
    illuminaNome(umano.nome, 60);
    copiaStringa(mess, umano.nome, dopoNomeTurno);
    outtextxy(10, 445, mess);
    cancellaStory(463, 13);

    std::int16_t carta = 0;
    do {
        outtextxy(10, 410, domandaCarta);
        // After a refused move the player has heard the table already.
        say(testo(rifiutata ? fraseTesto(domandaCarta) : fraseDomandaCarta(g)), Speech::question);
        offriRevisione(g, false);
        caption(domandaCarta, Caption::question);
        toccoCarte(umano.carte.n);
        TastiCarte tasti{};
        tastiCarte(tasti, umano.carte);
        carta = leggiTasto({tasti.tasti.data(), tasti.n}, [&](std::int16_t t) {
            // With two cards '3' is dropped, being above '0' + 2; Esc passes that bound because
            // its code, 27, is below '0'.
            return t <= '0' + umano.carte.n && (t == '1' || t == '2' || t == '3' || t == tastoEsc);
        });
        toccoCarte(0);
        eco(90, 410, carta);
        carta = static_cast<std::int16_t>(carta - '1');
        illuminaCarta(carta);
        say(testo(fraseCartaScelta(g, carta)), Speech::report);

        outtextxy(10, 420, domandaMossa);
        say(testo(fraseDomandaMossa()), Speech::question);
        offriRevisione(g, true);
        // The card chosen on a line of its own, over the move question.
        char domanda[100];
        copiaStringa(domanda, tasti.etichette[carta].testo, domandaMossa);
        // The label takes at most 31 characters and the question 66, so with the blank and the
        // zero 99 of the 100 are used. The blank sits at the label's length, where the line break
        // replaces it.
        domanda[std::strlen(tasti.etichette[carta].testo)] = '\n';
        caption(domanda, Caption::question);
        const std::int16_t mossa = leggiTasto(tastiMossa, [](std::int16_t t) {
            return t == 'M' || t == 'T' || t == 'L' || t == tastoEsc;
        });
        eco(540, 420, mossa);
        pulisciMosse();

        // contr stays -1 when the rules refuse the pair, which repeats both questions. The last
        // branch can only be 'L', as the reader let no other key through.
        const Carta scelta = umano.carte.carta[carta];
        if (mossa == 'M') {
            if (controlloMazzetto(scelta, computer.mazzetto.ultima) == 1) {
                contr = mossaRuba;
            }
        } else if (mossa == 'T') {
            pos = controlloTavolo(scelta, g.tavolo);
            if (pos != -1) {
                contr = mossaPrendi;
            }
        } else {
            contr = mossaLascia;
        }
        togliIlluminazione();
        if (contr == -1) {
            const Frase perche = fraseRifiutata(scelta, mossa);
            say(testo(perche), Speech::report);
            caption(testo(perche), Caption::refusal);
            rifiutata = true;
        }
    } while (contr == -1);

    const MossaScelta fatta{contr, carta, pos};
    // Composed before the move is carried out, because fraseMossa looks up the cards and the pile
    // in g as they stand.
    const Frase resoconto = fraseMossa(g, fatta, 0);
    eseguiMossa(g, fatta, 0);
    copiaStringa(mess, umano.nome, messaggiMossa[contr]);
    outtextxy(10, 465, mess);
    say(testo(resoconto), Speech::report);
    ricordaMossa(0, resoconto);
    clearCaptions();
    caption(mess, Caption::report);
}
