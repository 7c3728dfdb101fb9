#include "screens/regole.h"

#include "display/bgi/graphics.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"

namespace {
struct RigaRegole {
    int x;
    const char* testo;
};
} // namespace

void regole() {
    // From y 90 down, 20 pixels apart; the three move keys are indented.
    static constexpr RigaRegole righe[] = {
        {10, "Quando dal menu si sceglie l'opzione 3(Gioca) viene visualizzato il tavolo di "
             "gioco."},
        {10, "In alto, di fianco al mazzo, sono posizionate le carte sul tavolo."},
        {10, "Piu in basso a sinistra sono posizionate le vostre carte, sulla destra quelle del "
             "pc."},
        {10, "Siete sempre voi a cominciare il gioco. Le vostre carte sono numerate da 1 a 3."},
        {10, "Al momento della richiesta (Carta ->) bisogna introdurre"},
        {10, "il numero della carta (1, 2 o 3) che si vuole giocare"},
        {10, "Viene poi richiesto di introdurre la mossa che si vuole effettuare:"},
        {30, "- M per rubare il mazzetto del computer"},
        {30, "- T per prendere una carta dal tavolo"},
        {30, "- L per lasciare sul tavolo la carta scelta"},
        {10, "Il programma controlla che la carta e la mossa introdotte siano coerenti"},
        {10, "e in caso contrario richiedera' la ripetizione della carta e della "
             "mossa(Carta ->)..."},
        {10, "Il segnale che permette di capire di chi e' il turno, e' la colorazione gialla,"},
        {10, "anziche' bianca del nome del giocatore e la scritta 'nome 's turn' in basso"},
        {10, "In ogni momento e' possibile premere ESC per uscire dal gioco."},
        {10, "Attenzione: premendo ESC non c'e piu modo di tornare indietro e il gioco termina."},
        {10, "Una volta conclusa la partita, apparira' una videata che informa su chi ha vinto"},
        {10, "e si puo' scegliere se cominciare una nuova partita o terminare il programma."},
    };

    cancellaSchermo(480);
    titolo();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(12);
    outtextxy(100, 70, "Regole e comandi del gioco:");
    settextstyle(SIMPLEX_FONT, HORIZ_DIR, 1);
    setcolor(15);
    int y = 90;
    for (const RigaRegole& r : righe) {
        outtextxy(r.x, y, r.testo);
        y += 20;
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(185, 465, "Premi un tasto per tornare al menu");
    getch();
}
