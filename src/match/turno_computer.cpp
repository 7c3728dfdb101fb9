/*
 * Plays the computer's turn: after a pause, the move that sceltaComputer picks is put into words,
 * carried out and reported by its type. It must follow mossaGiocatore, which deals the computer's
 * cards too.
 */
#include "match/turno_computer.h"

#include "display/bgi/captions.h"
#include "display/bgi/graphics.h"
#include "display/bgi/speech.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"
#include "display/tavolo.h"
#include "match/revisione.h"
#include "parole/frasi.h"
#include "parole/testi.h"
#include "rules/computer.h"

void mossaComputer(Gioco& g) {
    disegnaTavolo(g);
    cancellaStory(453, 11);
    illuminaNome(nomeComputer, 435);
    outtextxy(10, 445, attesaComputer);
    say(attesaComputer, Speech::report);
    caption(attesaComputer, Caption::wait);
    delay(2500);
    const MossaScelta mossa = sceltaComputer(g);
    // The sentence needs the hand, table and piles as they are before eseguiMossa.
    const Frase resoconto = fraseMossa(g, mossa, 1);
    eseguiMossa(g, mossa, 1);
    outtextxy(10, 455, resocontiComputer[mossa.tipo]);
    say(testo(resoconto), Speech::report);
    ricordaMossa(1, resoconto);
    caption(resocontiComputer[mossa.tipo], Caption::report);
}
