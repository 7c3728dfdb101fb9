#include "parole/frasi.h"

#include "parole/testi.h"

#include <span>

namespace {
// The suits by their code-page-437 glyph, hearts (3) to spades (6).
constexpr const char* semi[] = {"cuori", "quadri", "fiori", "picche"};

// Appends `parte` as a sentence of its own: a full stop before it unless what precedes already
// ends one (or a list's colon), and one blank; the trailing blanks of a question are dropped.
void aggiungi(std::string& frase, std::string_view parte) {
    while (!parte.empty() && parte.back() == ' ') {
        parte.remove_suffix(1);
    }
    if (parte.empty()) {
        return;
    }
    if (!frase.empty()) {
        const char ultimo = frase.back();
        if (ultimo != '.' && ultimo != '!' && ultimo != ':' && ultimo != '>') {
            frase += '.';
        }
        frase += ' ';
    }
    frase += parte;
}

// The sentence ended with a full stop, unless it ends one already.
std::string chiusa(std::string frase) {
    const char ultimo = frase.empty() ? '.' : frase.back();
    return ultimo == '.' || ultimo == '!' ? frase : frase + '.';
}

// The texts one after another: a screen's lines as one piece of prose (" "), or a list (", ").
std::string unisci(std::span<const char* const> testi, const char* separatore) {
    std::string frase;
    for (const char* testo : testi) {
        if (!frase.empty()) {
            frase += separatore;
        }
        frase += testo;
    }
    return frase;
}

std::string quante(int n) {
    if (n == 0) {
        return "nessuna carta";
    }
    return std::to_string(n) + (n == 1 ? " carta" : " carte");
}

std::string mazzetto(const char* di, Mazzetto m) {
    std::string frase = di;
    if (m.tot == 0) {
        return frase + ": vuoto";
    }
    return frase + ": " + nomeCarta(m.ultima) + " in cima, " + quante(m.tot);
}

std::string tavolo(const CarteSulTavolo& t) {
    std::string frase = "Sul tavolo: ";
    if (t.n == 0) {
        return frase + quante(0);
    }
    for (std::int16_t i = 0; i < t.n; ++i) {
        frase += (i > 0 ? ", " : "") + nomeCarta(t.carta[i]);
    }
    return frase;
}

std::string conteggi(const Giocatore* g) {
    return mazzetto("Il vostro mazzetto", g[0].mazzetto) + ", " +
           mazzetto("il mazzetto del computer", g[1].mazzetto);
}
} // namespace

std::string nomeCarta(Carta c) {
    return std::to_string(c.valore) + " di " + semi[c.seme - 3];
}

std::string fraseIntroduzione() {
    std::string frase;
    aggiungi(frase, titoloGioco);
    aggiungi(frase, domandaNome);
    return frase;
}

std::string fraseCarattere(char c) {
    const auto codice = static_cast<unsigned char>(c);
    if (codice < 32 || codice == 127) {
        return "";
    }
    return c == ' ' ? "spazio" : std::string(1, c);
}

std::string fraseMenu() {
    std::string frase;
    aggiungi(frase, titoloGioco);
    for (const char* riga : righeMenu) {
        aggiungi(frase, riga);
    }
    return frase;
}

std::string fraseScelta(std::int16_t tasto) {
    return std::string("Scelta: ") +
           (tasto == 27 ? "Esc" : std::string(1, static_cast<char>(tasto))) + ".";
}

std::string fraseRegole() {
    std::string frase;
    aggiungi(frase, titoloGioco);
    aggiungi(frase, titoloRegole);
    aggiungi(frase, unisci(righeRegole, " "));
    aggiungi(frase, invitoRegole);
    return frase;
}

std::string fraseDomandaCarta(const Gioco& g) {
    const Giocatore& umano = g.giocatore[0];
    const Giocatore& computer = g.giocatore[1];
    std::string frase;
    aggiungi(frase, std::string(umano.nome) + " " + dopoNomeTurno);
    std::string mano = "Le vostre carte:";
    for (std::int16_t i = 0; i < umano.carte.n; ++i) {
        mano +=
            (i > 0 ? ", " : " ") + std::to_string(i + 1) + ": " + nomeCarta(umano.carte.carta[i]);
    }
    aggiungi(frase, mano);
    aggiungi(frase, tavolo(g.tavolo));
    aggiungi(frase, "In mano al computer: " + quante(computer.carte.n));
    aggiungi(frase, conteggi(g.giocatore));
    aggiungi(frase, "Nel mazzo: " + quante(g.mazzo.n));
    aggiungi(frase, domandaCarta);
    return frase;
}

std::string fraseCartaScelta(const Gioco& g, std::int16_t carta) {
    return chiusa("Carta " + std::to_string(carta + 1) + ": " +
                  nomeCarta(g.giocatore[0].carte.carta[carta]));
}

std::string fraseDomandaMossa(const Gioco& g) {
    std::string frase;
    aggiungi(frase, tavolo(g.tavolo));
    aggiungi(frase, mazzetto("Il mazzetto del computer", g.giocatore[1].mazzetto));
    aggiungi(frase, domandaMossa);
    return frase;
}

std::string fraseRifiutata(Carta c, std::int16_t mossa) {
    const char* cosa =
        mossa == 'M' ? "rubare il mazzetto del computer" : "prendere una carta dal tavolo";
    return "Mossa rifiutata: con " + nomeCarta(c) + " non si puo' " + cosa + ".";
}

std::string fraseMossa(const Gioco& g, MossaScelta mossa, std::int16_t gioc) {
    const Carta giocata = g.giocatore[gioc].carte.carta[mossa.cmano];
    std::string frase = gioc == 0
                            ? std::string(g.giocatore[0].nome) + " " + messaggiMossa[mossa.tipo]
                            : resocontiComputer[mossa.tipo];
    std::string come = "Ha giocato " + nomeCarta(giocata);
    if (mossa.tipo == mossaRuba) {
        const char* di = gioc == 0 ? "il mazzetto del computer" : "il vostro mazzetto";
        come +=
            std::string(" e ha preso ") + di + ", " + quante(g.giocatore[1 - gioc].mazzetto.tot);
    } else if (mossa.tipo == mossaPrendi) {
        come += " e ha preso " + nomeCarta(g.tavolo.carta[mossa.ctav]);
    } else {
        come = "Ha lasciato sul tavolo " + nomeCarta(giocata);
    }
    aggiungi(frase, come);
    return chiusa(frase);
}

std::string fraseRisultato(const Giocatore* g) {
    const std::int16_t umano = g[0].mazzetto.tot;
    const std::int16_t computer = g[1].mazzetto.tot;
    using Parole = std::span<const char* const>;
    std::string frase =
        unisci(umano == computer ? Parole(paroleParita) : Parole(paroleVincitore), " ");
    if (umano != computer) {
        const char* vincitore = umano > computer ? g[0].nome : nomeComputer;
        if (vincitore[0] != '\0') {
            frase += std::string(" ") + vincitore;
        }
    }
    aggiungi(frase, conteggi(g));
    return chiusa(frase);
}

std::string fraseDomandaRisultato(const Giocatore* g) {
    std::string frase = fraseRisultato(g);
    aggiungi(frase, invitoRisultato);
    return frase;
}

std::string fraseFine() {
    std::string frase;
    aggiungi(frase, titoloGioco);
    aggiungi(frase, std::string(ringraziamento) + " " + titoloGioco);
    aggiungi(frase, std::string(programmatoDa) + " " + unisci(crediti, ", "));
    aggiungi(frase, invitoFine);
    return frase;
}
