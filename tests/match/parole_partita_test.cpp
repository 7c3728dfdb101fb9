// A whole match from a fixed deal, played by ear: every question is checked against the game as
// it stood when it was said, every move against the game before it, and every review key's
// answer against the game at its question; the review keys change no frame and reach no question.
#include "display/bgi/waits.h"
#include "match/revisione.h"
#include "match/risultato.h"
#include "match/turno.h"
#include "match/turno_computer.h"
#include "rules/computer.h"
#include "support/headless.h"
#include "support/partita.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The card's name as a listener hears it, written here apart from the game's own table.
std::string carta(Carta c) {
    static const char* const semi[] = {"cuori", "quadri", "fiori", "picche"};
    return std::to_string(c.valore) + " di " + semi[c.seme - 3];
}

std::string mazzetto(Mazzetto m) {
    return m.tot == 0 ? ": vuoto"
                      : ": " + carta(m.ultima) + " in cima, " + std::to_string(m.tot) + " carte";
}

std::string carte(int n) {
    return n == 0 ? "nessuna carta" : std::to_string(n) + (n == 1 ? " carta" : " carte");
}

std::string mano(const Gioco& g) {
    const CarteInMano& m = g.giocatore[0].carte;
    std::string s = "In mano:";
    for (int k = 0; k < m.n; ++k) {
        s += (k > 0 ? ", " : " ") + std::to_string(k + 1) + ": " + carta(m.carta[k]);
    }
    return s;
}

std::string tavolo(const Gioco& g) {
    std::string s = "Sul tavolo:";
    for (int k = 0; k < g.tavolo.n; ++k) {
        s += (k > 0 ? ", " : " ") + carta(g.tavolo.carta[k]);
    }
    return g.tavolo.n == 0 ? s + " nessuna carta" : s;
}

std::string mazzetti(const Gioco& g) {
    return "Il vostro mazzetto" + mazzetto(g.giocatore[0].mazzetto) + ", il mazzetto del computer" +
           mazzetto(g.giocatore[1].mazzetto);
}

bool contiene(const std::string& frase, const std::string& parte) {
    return frase.find(parte) != std::string::npos;
}

struct Domanda {
    std::string frase;
    Gioco gioco;
};

struct Risposta {
    char tasto;
    std::string frase;
    // The question waiting when the key was pressed, as it was said.
    std::size_t domanda;
};

// The review keys pressed at the first card question of each turn, in this order, and the
// lower-case move pressed at the first move question.
constexpr char tastiCarta[] = {'4', '5', '6', '7', '8', '9', ',', ',', '.', '0'};

// Answers every question from what it heard: with `rivede`, first every review key, then card 1
// at the card question; at the move question, with `rivede`, first a lower-case m, then a steal,
// then a capture, then a leave, so that a card that allows neither is refused twice before it is
// left. Keeps each question with the game as it was when it was said, and each review answer.
class Ascoltatore : public HeadlessBackend {
  public:
    Ascoltatore(const Gioco& g, bool rivede) : g_(g), rivede_(rivede) {}

    void speak(const std::string& frase, Speech tipo) override {
        HeadlessBackend::speak(frase, tipo);
        if (tipo != Speech::question) {
            return;
        }
        if (premuto_ != 0) {
            risposte.push_back({premuto_, frase, domande.size() - 1});
            premuto_ = 0;
            return;
        }
        domande.push_back({frase, g_});
        const bool carta = frase.ends_with("Carta.");
        daPremere_.clear();
        if (rivede_ && carta && !frase.ends_with("rifiutata") && tentativo == 0) {
            daPremere_.assign(std::begin(tastiCarta), std::end(tastiCarta));
        } else if (rivede_ && !carta && frase.ends_with("M, T o L.") && tentativo == 0) {
            daPremere_ = {'m'};
        }
    }
    void waitForEvents(std::uint64_t deadline) override {
        if (deadline == forever && scriptLeft() == 0) {
            const std::string& ultima = domande.back().frase;
            if (!daPremere_.empty()) {
                premuto_ = daPremere_.front();
                daPremere_.erase(daPremere_.begin());
                type({static_cast<std::uint8_t>(premuto_)});
            } else if (ultima.ends_with("Carta.")) {
                type({'1'});
            } else if (ultima.ends_with("M, T o L.")) {
                type({"MTL"[tentativo++ % 3]});
            } else {
                type({' '});
            }
        }
        HeadlessBackend::waitForEvents(deadline);
    }

    std::vector<Domanda> domande;
    std::vector<Risposta> risposte;
    int tentativo = 0;

  private:
    const Gioco& g_;
    const bool rivede_;
    std::vector<char> daPremere_;
    char premuto_ = 0;
};

// One match from the fixed deal, turn by turn as partite() plays it, to the result's question.
class PartitaAscoltata : public HeadlessTest {
  protected:
    void gioca(Ascoltatore& ascoltatore, bool controlla) {
        useBackend(&ascoltatore);
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
        ASSERT_EQ(graphresult(), grOk);
        partita::setUpMatch(g, 20261225);
        dimenticaMosse();
        std::strcpy(g.giocatore[0].nome, "Anna");
        do {
            ascoltatore.tentativo = 0;
            const std::size_t prima = ascoltatore.domande.size();
            mossaGiocatore(g);
            if (controlla) {
                controllaTurno(ascoltatore, prima);
            }
            giocata = g.giocatore[1].carte.carta[sceltaComputer(g).cmano];
            mossaComputer(g);
        } while (g.mazzo.n != 0 || g.giocatore[1].carte.n != 0);
        delay(1000);
        vincitore(g.giocatore);
    }

    // The questions of one human turn, from its first.
    void controllaTurno(const Ascoltatore& a, std::size_t prima) {
        ++turni;
        ASSERT_GT(a.domande.size(), prima + 1) << "a card and a move question at least";
        for (std::size_t i = prima; i < a.domande.size(); ++i) {
            const std::string& f = a.domande[i].frase;
            const Gioco& allora = a.domande[i].gioco;
            SCOPED_TRACE("turn " + std::to_string(turni) + ": " + f);
            if (i == prima && turni > 1) {
                EXPECT_TRUE(f.starts_with("Il computer ha ")) << "its move opens the question";
                EXPECT_TRUE(contiene(f, "con " + carta(giocata)) ||
                            contiene(f, "ha lasciato " + carta(giocata) + "."));
            }
            if (!f.ends_with("Carta.")) {
                EXPECT_EQ(f, carta(allora.giocatore[0].carte.carta[0]) + ". Mossa: M, T o L.")
                    << "the card chosen and the moves, nothing said already";
                continue;
            }
            if (i > prima) {
                // Asked again: the attempt before was refused, says so with its card, and
                // the table is not said again.
                ++rifiutate;
                EXPECT_TRUE(f.starts_with("Mossa rifiutata: con " +
                                          carta(allora.giocatore[0].carte.carta[0]) +
                                          " non si puo' "));
                EXPECT_TRUE(f.ends_with("tavolo. Carta.") || f.ends_with("computer. Carta."));
                continue;
            }
            std::string attesa = mano(allora) + ". " + tavolo(allora) + ".";
            const Mazzetto suo = allora.giocatore[1].mazzetto;
            if (suo.tot > 0) {
                attesa += " Mazzetto del computer: " + carta(suo.ultima) + ".";
            }
            EXPECT_TRUE(f.ends_with(attesa + " Carta.")) << attesa;
            if (turni % 3 == 1 && turni > 1) {
                EXPECT_TRUE(
                    contiene(f, "Nuova distribuzione; nel mazzo: " + carte(allora.mazzo.n) + "."));
            }
        }
    }

    Gioco g{};
    int turni = 0;
    int rifiutate = 0;
    // The card of the computer's last move.
    Carta giocata{};
};

TEST_F(PartitaAscoltata, TheQuestionsAreBriefAndTheReviewKeysSayTheRest) {
    Ascoltatore a{g, true};
    recordFrames();
    gioca(a, true);
    EXPECT_EQ(turni, 18);
    EXPECT_GE(rifiutate, 1) << "the first steal, from an empty pile, is refused";

    // Every review key answered at every first card question, from the game as it stood.
    const std::size_t tasti = std::size(tastiCarta);
    ASSERT_EQ(a.risposte.size(), 18 * (tasti + 1)) << "each key pressed, each key answered";
    std::map<char, int> risposte;
    std::string mossaUmana;
    for (std::size_t r = 0; r < a.risposte.size(); ++r) {
        const Risposta& risposta = a.risposte[r];
        const Domanda& d = a.domande[risposta.domanda];
        const Gioco& allora = d.gioco;
        const std::string& f = risposta.frase;
        SCOPED_TRACE(std::string("key ") + risposta.tasto + ": " + f);
        ++risposte[risposta.tasto];
        switch (risposta.tasto) {
        case '4':
            EXPECT_EQ(f, mano(allora));
            break;
        case '5':
            EXPECT_EQ(f, tavolo(allora) + ".");
            break;
        case '6':
            EXPECT_EQ(f, mazzetti(allora) + ".");
            break;
        case '7':
            EXPECT_EQ(f, "Nel mazzo: " + carte(allora.mazzo.n) +
                             ". In mano al computer: " + carte(allora.giocatore[1].carte.n) + ".");
            break;
        case '8':
            if (r < tasti) {
                EXPECT_EQ(f, "Nessuna mossa ancora.");
            } else {
                EXPECT_TRUE(f.starts_with("Anna ha ")) << "yours first";
                EXPECT_TRUE(contiene(f, " Il computer ha ")) << "then the computer's";
                EXPECT_TRUE(d.frase.starts_with(f.substr(f.find("Il computer ha "))))
                    << "the computer's the one just heard";
            }
            break;
        case '9':
            EXPECT_EQ(f, "Anna 's turn. " + mano(allora) + ". " + tavolo(allora) +
                             ". In mano al computer: " + carte(allora.giocatore[1].carte.n) + ". " +
                             mazzetti(allora) + ". Nel mazzo: " + carte(allora.mazzo.n) + ".");
            break;
        case ',':
        case '.':
            break;
        case '0':
            EXPECT_EQ(f, d.frase) << "the question again, with what opened it";
            break;
        case 'm':
            EXPECT_EQ(f, "M, T o L maiuscole.");
            break;
        default:
            ADD_FAILURE() << "an answer to a key never pressed";
        }
    }
    for (std::size_t r = tasti + 1; r + tasti < a.risposte.size(); r += tasti + 1) {
        // ",", "," and "." at each first card question after the first: the question itself
        // (the last thing said), what was said before it, the question again.
        const Domanda& d = a.domande[a.risposte[r].domanda];
        const std::string& indietro = a.risposte[r + 6].frase;
        EXPECT_TRUE(d.frase.ends_with(indietro)) << indietro;
        EXPECT_NE(a.risposte[r + 7].frase, indietro);
        EXPECT_TRUE(contiene(d.frase, a.risposte[r + 7].frase)) << a.risposte[r + 7].frase;
        EXPECT_EQ(a.risposte[r + 8].frase, indietro);
    }
    EXPECT_EQ(risposte['m'], 18);

    // The result is said once, after the computer's last move, and its question does not say it
    // again.
    int risultati = 0;
    std::size_t ultimaMossa = 0;
    std::size_t risultato = 0;
    const auto& detto = a.spoken();
    for (std::size_t i = 0; i < detto.size(); ++i) {
        if (contiene(detto[i].sentence, "The winner is") ||
            contiene(detto[i].sentence, "parita'")) {
            ++risultati;
            risultato = i;
            EXPECT_EQ(detto[i].kind, Speech::report) << "queued behind the last move";
        }
        if (contiene(detto[i].sentence, "Il computer ha ") &&
            (contiene(detto[i].sentence, "con " + carta(giocata)) ||
             contiene(detto[i].sentence, "ha lasciato " + carta(giocata) + "."))) {
            ultimaMossa = i;
        }
    }
    EXPECT_EQ(risultati, 1);
    EXPECT_LT(ultimaMossa, risultato);
    EXPECT_TRUE(contiene(detto[risultato].sentence, mazzetti(g)));
    EXPECT_EQ(a.domande.back().frase,
              "Premi Esc per uscire o qualunque altro tasto per una nuova partita.");
}

TEST_F(PartitaAscoltata, TheReviewKeysChangeNoFrameNoWaitAndNoQuestion) {
    std::vector<Framebuffer> conTasti;
    std::vector<std::uint64_t> attese;
    std::vector<Domanda> domande;
    {
        Ascoltatore a{g, true};
        a.onPresent = [&](const Framebuffer& f) { conTasti.push_back(f); };
        gioca(a, false);
        attese = a.sleeps();
        domande = a.domande;
        ASSERT_FALSE(a.risposte.empty());
    }
    g = Gioco{};
    Ascoltatore senza{g, false};
    std::vector<Framebuffer> senzaTasti;
    senza.onPresent = [&](const Framebuffer& f) { senzaTasti.push_back(f); };
    gioca(senza, false);
    ASSERT_TRUE(senza.risposte.empty());
    EXPECT_EQ(senza.sleeps(), attese);
    ASSERT_EQ(senzaTasti.size(), conTasti.size());
    for (std::size_t i = 0; i < conTasti.size(); ++i) {
        ASSERT_TRUE(senzaTasti[i].pixels == conTasti[i].pixels) << "frame " << i;
    }
    ASSERT_EQ(senza.domande.size(), domande.size());
    for (std::size_t i = 0; i < domande.size(); ++i) {
        EXPECT_EQ(senza.domande[i].frase, domande[i].frase);
    }
}

} // namespace
