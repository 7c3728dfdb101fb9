/*
 * Turns game records and screen texts into Italian sentences, without drawing or speaking them.
 * Each sentence starts as an empty Frase, grows at its end through scrivi and is returned by
 * value, so calls share no state. The helpers divide the work: nuovaParte puts the stop and blank
 * between sentences, scriviTesto adapts a screen text to the voice, and chiudi gives the last
 * sentence its stop. The game itself is only read.
 */
#include "parole/frasi.h"

#include "parole/testi.h"

#include <charconv>
#include <span>

namespace {
// The suits by their code-page-437 glyph, hearts (3) to spades (6).
constexpr const char* semi[] = {"cuori", "quadri", "fiori", "picche"};

// What follows `testo` at the end of `f`, cut short where the room ends.
void scrivi(Frase& f, std::string_view testo) {
    // One character is held back for the zero. f.n never passes 2047, so this unsigned subtraction
    // cannot wrap. With f.n at 2040 there is room for 7, and a text of ten loses its last three.
    const std::size_t spazio = sizeof f.testo - 1 - f.n;
    const std::size_t n = testo.size() < spazio ? testo.size() : spazio;
    testo.copy(f.testo + f.n, n);
    f.n += n;
    f.testo[f.n] = '\0';
}

void scriviNumero(Frase& f, int numero) {
    char cifre[8];
    // to_chars writes no terminating zero, so the length comes from the pointer it returns. Eight
    // characters hold any 16-bit value, sign included.
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, numero).ptr;
    scrivi(f, std::string_view(cifre, static_cast<std::size_t>(fine - cifre)));
}

void scriviCarta(Frase& f, Carta c) {
    scriviNumero(f, c.valore);
    scrivi(f, " di ");
    // The suit must be 3 to 6, as nothing checks the index: 5 gives semi[2], "fiori".
    scrivi(f, semi[c.seme - 3]);
}

bool chiude(const Frase& f) {
    // An empty sentence counts as closed, so chiudi never leaves a lone full stop.
    const char ultimo = f.n == 0 ? '.' : f.testo[f.n - 1];
    return ultimo == '.' || ultimo == '!';
}

// A new sentence begins: a full stop after what precedes unless it ends one already (or a
// list's colon, or a question's arrow), and one blank.
void nuovaParte(Frase& f) {
    if (f.n == 0) {
        return;
    }
    const char ultimo = f.testo[f.n - 1];
    // After "Il Tarpolino" the next part follows ". ", but after "Opzioni:" only the blank.
    if (!chiude(f) && ultimo != ':' && ultimo != '>') {
        scrivi(f, ".");
    }
    scrivi(f, " ");
}

// A text of the screens as it is said: the sentence ends where the screen's does, so that the
// voice pauses there too ("!!!" as a full stop), and a question's arrow and blank are not said.
void scriviTesto(Frase& f, std::string_view testo) {
    // The blank must go first, or the arrow would not be found at the end: "Carta -> " becomes
    // "Carta ->", then "Carta". In the same way "3 - Gioca!!!" is said as "3 - Gioca.".
    if (testo.ends_with(" ")) {
        testo.remove_suffix(1);
    }
    if (testo.ends_with(" ->")) {
        testo.remove_suffix(3);
    }
    if (testo.ends_with("!!!")) {
        testo.remove_suffix(3);
        scrivi(f, testo);
        scrivi(f, ".");
        return;
    }
    scrivi(f, testo);
}

// A text of the screens as a sentence of its own.
void parte(Frase& f, std::string_view testo) {
    nuovaParte(f);
    scriviTesto(f, testo);
}

void chiudi(Frase& f) {
    if (!chiude(f)) {
        scrivi(f, ".");
    }
}

// The texts one after another: a screen's lines as one piece of prose (" "), or a list (", ").
void unisci(Frase& f, std::span<const char* const> testi, std::string_view separatore) {
    for (std::size_t i = 0; i < testi.size(); ++i) {
        scrivi(f, i > 0 ? separatore : "");
        scrivi(f, testi[i]);
    }
}

void quante(Frase& f, int n) {
    if (n == 0) {
        scrivi(f, "nessuna carta");
        return;
    }
    scriviNumero(f, n);
    scrivi(f, n == 1 ? " carta" : " carte");
}

void mazzetto(Frase& f, std::string_view di, Mazzetto m) {
    scrivi(f, di);
    // ultima is read only when the pile has cards, since an empty one has no top card to name. No
    // full stop is added here, because conteggi joins two piles in one sentence.
    if (m.tot == 0) {
        scrivi(f, ": vuoto");
        return;
    }
    scrivi(f, ": ");
    scriviCarta(f, m.ultima);
    scrivi(f, " in cima, ");
    quante(f, m.tot);
}

void tavolo(Frase& f, const CarteSulTavolo& t) {
    nuovaParte(f);
    scrivi(f, "Sul tavolo: ");
    if (t.n == 0) {
        quante(f, 0);
    }
    for (std::int16_t i = 0; i < t.n; ++i) {
        scrivi(f, i > 0 ? ", " : "");
        scriviCarta(f, t.carta[i]);
    }
}

// The hand, each card with its number.
void mano(Frase& f, const CarteInMano& carte) {
    nuovaParte(f);
    scrivi(f, "In mano:");
    for (std::int16_t i = 0; i < carte.n; ++i) {
        scrivi(f, i > 0 ? ", " : " ");
        // The number said is the key that picks the card, one more than its index.
        scriviNumero(f, i + 1);
        scrivi(f, ": ");
        scriviCarta(f, carte.carta[i]);
    }
}

void conteggi(Frase& f, const Giocatore* g) {
    nuovaParte(f);
    mazzetto(f, "Il vostro mazzetto", g[0].mazzetto);
    scrivi(f, ", ");
    mazzetto(f, "il mazzetto del computer", g[1].mazzetto);
}
} // namespace

std::string_view testo(const Frase& f) {
    // The view points into f and is valid only while f lives. In say(testo(fraseTavolo(g))) the
    // temporary lasts until the end of the whole expression, but a view kept longer would dangle.
    return {f.testo, f.n};
}

Frase nomeCarta(Carta c) {
    Frase f{};
    scriviCarta(f, c);
    return f;
}

Frase fraseIntroduzione() {
    Frase f{};
    parte(f, titoloGioco);
    parte(f, domandaNome);
    return f;
}

Frase fraseCarattere(char c) {
    Frase f{};
    // Where char is signed, a code above 127 would be negative and fail the test against 32:
    // '\xFA' would be -6 instead of 250.
    const auto codice = static_cast<unsigned char>(c);
    if (codice >= 32 && codice != 127) {
        scrivi(f, c == ' ' ? std::string_view("spazio") : std::string_view(&c, 1));
    }
    return f;
}

Frase fraseMenu() {
    Frase f{};
    parte(f, titoloGioco);
    for (const char* riga : righeMenu) {
        parte(f, riga);
    }
    return f;
}

Frase fraseScelta(std::int16_t tasto) {
    Frase f{};
    const char carattere = static_cast<char>(tasto);
    scrivi(f, "Scelta: ");
    scrivi(f, tasto == 27 ? std::string_view("Esc") : std::string_view(&carattere, 1));
    chiudi(f);
    return f;
}

Frase fraseRegole() {
    Frase f{};
    parte(f, titoloGioco);
    parte(f, titoloRegole);
    nuovaParte(f);
    // Joined with blanks and not with parte, which would put a full stop at the end of a screen
    // line that breaks off in mid-sentence.
    unisci(f, righeRegole, " ");
    // Said only: what a player who listens needs beyond the screen's rules.
    parte(f, "Le mosse si scelgono con le lettere maiuscole M, T o L. Alle domande Carta e "
             "Mossa, questi tasti parlano soltanto: 4 le vostre carte, 5 il tavolo, 6 i due "
             "mazzetti, 7 il mazzo e le carte del computer, 8 le ultime mosse, 9 tutto il tavolo; "
             "virgola e punto, indietro e avanti tra le ultime frasi; 0 ripete la domanda. Ctrl "
             "interrompe la voce.");
    parte(f, invitoRegole);
    return f;
}

Frase fraseDomandaCarta(const Gioco& g) {
    Frase f{};
    // With one card each in hand and on the table and no computer pile, the result is "In mano: 1:
    // 7 di cuori. Sul tavolo: 6 di fiori. Carta."
    mano(f, g.giocatore[0].carte);
    tavolo(f, g.tavolo);
    const Mazzetto suo = g.giocatore[1].mazzetto;
    if (suo.tot > 0) {
        nuovaParte(f);
        scrivi(f, "Mazzetto del computer: ");
        scriviCarta(f, suo.ultima);
    }
    parte(f, domandaCarta);
    chiudi(f);
    return f;
}

Frase fraseTesto(const char* testo) {
    Frase f{};
    parte(f, testo);
    chiudi(f);
    return f;
}

Frase fraseMano(const Gioco& g) {
    Frase f{};
    mano(f, g.giocatore[0].carte);
    return f;
}

Frase fraseTavolo(const Gioco& g) {
    Frase f{};
    tavolo(f, g.tavolo);
    chiudi(f);
    return f;
}

Frase fraseMazzetti(const Gioco& g) {
    Frase f{};
    conteggi(f, g.giocatore);
    chiudi(f);
    return f;
}

Frase fraseMazzo(const Gioco& g) {
    Frase f{};
    scrivi(f, "Nel mazzo: ");
    quante(f, g.mazzo.n);
    nuovaParte(f);
    scrivi(f, "In mano al computer: ");
    quante(f, g.giocatore[1].carte.n);
    chiudi(f);
    return f;
}

Frase fraseTutto(const Gioco& g) {
    const Giocatore& umano = g.giocatore[0];
    Frase f{};
    scrivi(f, umano.nome);
    scrivi(f, " ");
    scrivi(f, dopoNomeTurno);
    mano(f, umano.carte);
    tavolo(f, g.tavolo);
    nuovaParte(f);
    scrivi(f, "In mano al computer: ");
    quante(f, g.giocatore[1].carte.n);
    conteggi(f, g.giocatore);
    nuovaParte(f);
    scrivi(f, "Nel mazzo: ");
    quante(f, g.mazzo.n);
    chiudi(f);
    return f;
}

Frase fraseUltimeMosse(const Frase* umano, const Frase* computer) {
    Frase f{};
    if (umano == nullptr && computer == nullptr) {
        scrivi(f, "Nessuna mossa ancora.");
        return f;
    }
    // A null pointer stands for a player with no move to tell, and is passed over. The human's
    // move comes first; as fraseMossa has closed it with a stop, nuovaParte adds only a blank
    // before the computer's.
    for (const Frase* mossa : {umano, computer}) {
        if (mossa != nullptr) {
            nuovaParte(f);
            scrivi(f, testo(*mossa));
        }
    }
    return f;
}

Frase fraseMaiuscole() {
    Frase f{};
    scrivi(f, "M, T o L maiuscole.");
    return f;
}

Frase fraseNuovaDistribuzione(const Gioco& g) {
    Frase f{};
    scrivi(f, "Nuova distribuzione; nel mazzo: ");
    quante(f, g.mazzo.n);
    chiudi(f);
    return f;
}

Frase fraseCartaScelta(const Gioco& g, std::int16_t carta) {
    Frase f{};
    scriviCarta(f, g.giocatore[0].carte.carta[carta]);
    chiudi(f);
    return f;
}

// The screen's move line in few words: the three moves' letters.
Frase fraseDomandaMossa() {
    Frase f{};
    scrivi(f, "Mossa: M, T o L.");
    return f;
}

Frase fraseRifiutata(Carta c, std::int16_t mossa) {
    Frase f{};
    scrivi(f, "Mossa rifiutata: con ");
    scriviCarta(f, c);
    scrivi(f, " non si puo' ");
    scrivi(f, mossa == 'M' ? "rubare il mazzetto del computer" : "prendere una carta dal tavolo");
    chiudi(f);
    return f;
}

// The screen's report line and what the move did, as one sentence: who, what was taken or left,
// with which card.
Frase fraseMossa(const Gioco& g, MossaScelta mossa, std::int16_t gioc) {
    // cmano is an index into the hand as it was before the move, so a call after eseguiMossa could
    // name another card.
    const Carta giocata = g.giocatore[gioc].carte.carta[mossa.cmano];
    Frase f{};
    scrivi(f, gioc == 0 ? std::string_view(g.giocatore[0].nome) : "Il computer");
    if (mossa.tipo == mossaLascia) {
        scrivi(f, " ha lasciato ");
        scriviCarta(f, giocata);
    } else if (mossa.tipo == mossaRuba) {
        scrivi(f, gioc == 0 ? " ha rubato il mazzetto del computer con "
                            : " ha rubato il vostro mazzetto con ");
        scriviCarta(f, giocata);
        scrivi(f, ": ");
        // 1 - gioc is the opponent: 0 gives 1 and 1 gives 0. The count is that of the stolen pile
        // alone, without the card played.
        quante(f, g.giocatore[1 - gioc].mazzetto.tot);
    } else {
        scrivi(f, " ha preso ");
        // Only this branch may read ctav: mossaGiocatore leaves it at -1 for a steal or a card
        // left on the table.
        scriviCarta(f, g.tavolo.carta[mossa.ctav]);
        scrivi(f, " con ");
        scriviCarta(f, giocata);
    }
    chiudi(f);
    return f;
}

Frase fraseRisultato(const Giocatore* g) {
    const std::int16_t umano = g[0].mazzetto.tot;
    const std::int16_t computer = g[1].mazzetto.tot;
    Frase f{};
    if (umano == computer) {
        unisci(f, paroleParita, " ");
    } else {
        unisci(f, paroleVincitore, " ");
        const char* vincitore = umano > computer ? g[0].nome : nomeComputer;
        // With an empty name the blank is left out too, so that the stop from conteggi follows
        // "is" directly. The comparison above must stay the same as in vincitore, or voice and
        // screen would name different winners.
        if (vincitore[0] != '\0') {
            scrivi(f, " ");
            scrivi(f, vincitore);
        }
    }
    conteggi(f, g);
    chiudi(f);
    return f;
}

Frase fraseFine() {
    Frase f{};
    parte(f, titoloGioco);
    parte(f, ringraziamento);
    // A plain blank, not parte, keeps the title in the sentence of thanks: "Grazie per aver
    // utilizzato Il Tarpolino".
    scrivi(f, " ");
    scrivi(f, titoloGioco);
    parte(f, programmatoDa);
    scrivi(f, " ");
    unisci(f, crediti, ", ");
    parte(f, invitoFine);
    return f;
}
