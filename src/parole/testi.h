// The texts the screens draw, each written here once: the screens draw them where they belong,
// and the sentences (frasi.h) say them as drawn.
#pragma once

inline constexpr const char* titoloGioco = "Il Tarpolino";
inline constexpr const char* nomeComputer = "Computer";

inline constexpr const char* domandaNome = "Introduci il tuo nome (max 12 caratteri) e premi invio";

// The menu: the heading, the options, the question.
inline constexpr const char* righeMenu[] = {
    "Opzioni:",     "1 - Cambia il nome", "2 - Regole e comandi del gioco",
    "3 - Gioca!!!", "Esc - Esci",         "Scelta -> ",
};

inline constexpr const char* titoloRegole = "Regole e comandi del gioco:";
// Prose broken into screen lines; the three move keys are the lines that begin with a dash.
inline constexpr const char* righeRegole[] = {
    "Quando dal menu si sceglie l'opzione 3(Gioca) viene visualizzato il tavolo di gioco.",
    "In alto, di fianco al mazzo, sono posizionate le carte sul tavolo.",
    "Piu in basso a sinistra sono posizionate le vostre carte, sulla destra quelle del pc.",
    "Siete sempre voi a cominciare il gioco. Le vostre carte sono numerate da 1 a 3.",
    "Al momento della richiesta (Carta ->) bisogna introdurre",
    "il numero della carta (1, 2 o 3) che si vuole giocare",
    "Viene poi richiesto di introdurre la mossa che si vuole effettuare:",
    "- M per rubare il mazzetto del computer",
    "- T per prendere una carta dal tavolo",
    "- L per lasciare sul tavolo la carta scelta",
    "Il programma controlla che la carta e la mossa introdotte siano coerenti",
    "e in caso contrario richiedera' la ripetizione della carta e della mossa(Carta ->)...",
    "Il segnale che permette di capire di chi e' il turno, e' la colorazione gialla,",
    "anziche' bianca del nome del giocatore e la scritta 'nome 's turn' in basso",
    "In ogni momento e' possibile premere ESC per uscire dal gioco.",
    "Attenzione: premendo ESC non c'e piu modo di tornare indietro e il gioco termina.",
    "Una volta conclusa la partita, apparira' una videata che informa su chi ha vinto",
    "e si puo' scegliere se cominciare una nuova partita o terminare il programma.",
};
inline constexpr const char* invitoRegole = "Premi un tasto per tornare al menu";

// The human's turn: what follows the name on the turn line, the two questions, and what follows
// the name on the report line, by move (mossaRuba, mossaPrendi, mossaLascia).
inline constexpr const char* dopoNomeTurno = "'s turn";
inline constexpr const char* domandaCarta = "Carta -> ";
inline constexpr const char* domandaMossa =
    "Mossa: M - ruba mazzetto  T - prendi tavolo  L - lascia tavolo -> ";
inline constexpr const char* messaggiMossa[] = {
    "ha rubato il mazzo!!!",
    "ha preso una carta dal tavolo.",
    "ha lasciato una carta sul tavolo.",
};

// The computer's turn: its pause, then its report, by move.
inline constexpr const char* attesaComputer = "Il computer sta eleborando la mossa da fare...";
inline constexpr const char* resocontiComputer[] = {
    "Il computer ha rubato il mazzo!!!",
    "Il computer ha preso una carta dal tavolo.",
    "Il computer ha lasciato una carta sul tavolo.",
};

// The result screens' gliding words, and the question after them.
inline constexpr const char* paroleVincitore[] = {"The", "winner", "is"};
inline constexpr const char* paroleParita[] = {"La", "partita", "e'", "finita", "in", "parita'..."};
inline constexpr const char* invitoRisultato =
    "Premi Esc per uscire o qualunque altro tasto per una nuova partita";

// The farewell screen, top to bottom: the thanks, the title again, the credits, the question.
inline constexpr const char* ringraziamento = "Grazie per aver utilizzato";
inline constexpr const char* programmatoDa = "Programmed by:";
inline constexpr const char* crediti[] = {"Ideas", "Graphic", "Code", "Test"};
inline constexpr const char* invitoFine = "Premi un tasto per terminare il programma...";
