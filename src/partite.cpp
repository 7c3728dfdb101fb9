/*
 * Sets up the screen and the name once, then plays match after match until the player leaves. Each
 * match is shuffled and dealt before the menu appears, the table first and then the two hands.
 */
#include "partite.h"

#include "display/bgi/waits.h"
#include "display/schermo.h"
#include "display/tavolo.h"
#include "match/revisione.h"
#include "match/risultato.h"
#include "match/turno.h"
#include "match/turno_computer.h"
#include "rules/mazzo.h"
#include "screens/fine.h"
#include "screens/intro.h"
#include "screens/menu.h"

void partite(Gioco& g) {
    inizializzaGrafica();
    introduzione(g.giocatore[0].nome);
    // Holds the menu's key, then vincitore's answer once a match is played; only 0 starts another.
    int esci = 0;
    do {
        inizializza(g);
        dimenticaMosse();
        mischiaMazzo(g.mazzo);
        distribuisciTavolo(g.tavolo, g.mazzo);
        distribuisciCarte(g.giocatore[0], g.mazzo);
        distribuisciCarte(g.giocatore[1], g.mazzo);

        // The rules and a new name leave this match's deal as it is.
        do {
            esci = menu(g.giocatore[0].nome);
        } while (esci == '1' || esci == '2');

        if (esci == '3') {
            // mossaGiocatore deals again when the hands run out, so the match ends only with both
            // the deck and the computer's hand empty.
            do {
                mossaGiocatore(g);
                mossaComputer(g);
            } while (g.mazzo.n != 0 || g.giocatore[1].carte.n != 0);
            disegnaTavolo(g);
            delay(1000);
            esci = vincitore(g.giocatore);
        }
    } while (esci == 0);
    fine();
}
