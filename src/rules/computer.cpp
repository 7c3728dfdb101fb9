#include "rules/computer.h"

#include "display/bgi/graphics.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"
#include "display/tavolo.h"

void mossaComputer(Gioco& g) {
    constexpr const char* resoconto[] = {
        "Il computer ha rubato il mazzo!!!",
        "Il computer ha preso una carta dal tavolo.",
        "Il computer ha lasciato una carta sul tavolo.",
    };
    disegnaTavolo(g);
    cancellaStory(453, 11);
    illuminaNome("Computer", 435);
    outtextxy(10, 445, "Il computer sta eleborando la mossa da fare...");
    delay(2500);
    const MossaScelta mossa = sceltaComputer(g);
    eseguiMossa(g, mossa, 1);
    outtextxy(10, 455, resoconto[mossa.tipo]);
}
