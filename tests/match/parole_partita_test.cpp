// A whole match from a fixed deal, played by ear: every question is checked against the game as
// it stood when it was said, and every move against the game before it.
#include "display/bgi/waits.h"
#include "match/risultato.h"
#include "match/turno.h"
#include "match/turno_computer.h"
#include "rules/computer.h"
#include "support/headless.h"
#include "support/partita.h"

#include <cstring>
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

struct Domanda {
    std::string frase;
    Gioco gioco;
};

// Answers every question from what it heard: card 1 at the card question; at the move question
// a steal first, then a capture, then a leave, so that a card that allows neither is refused
// twice before it is left. Keeps each question with the game as it was when it was said.
class Ascoltatore : public HeadlessBackend {
  public:
    explicit Ascoltatore(const Gioco& g) : g_(g) {}

    void speak(const std::string& frase, Speech tipo) override {
        HeadlessBackend::speak(frase, tipo);
        if (tipo == Speech::question) {
            domande.push_back({frase, g_});
        }
    }
    void waitForEvents(std::uint64_t deadline) override {
        if (deadline == forever && scriptLeft() == 0) {
            const std::string& ultima = domande.back().frase;
            if (ultima.ends_with("Carta ->")) {
                type({'1'});
            } else if (ultima.ends_with("tavolo ->")) {
                type({"MTL"[tentativo++ % 3]});
            } else {
                type({' '});
            }
        }
        HeadlessBackend::waitForEvents(deadline);
    }

    std::vector<Domanda> domande;
    int tentativo = 0;

  private:
    const Gioco& g_;
};

class PartitaAscoltata : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        useBackend(&ascoltatore);
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
        ASSERT_EQ(graphresult(), grOk);
    }

    Gioco g{};
    Ascoltatore ascoltatore{g};
};

TEST_F(PartitaAscoltata, EveryQuestionDescribesTheTableAndEveryMoveItsCards) {
    partita::setUpMatch(g, 20261225);
    std::strcpy(g.giocatore[0].nome, "Anna");
    int rifiutate = 0;
    int turni = 0;
    // What the computer's last move must be said with: the card it played.
    std::string mossaComputerAttesa;
    const auto conLaCarta = [](const std::string& frase, Carta c) {
        return frase.find("Ha giocato " + carta(c)) != std::string::npos ||
               frase.find("Ha lasciato sul tavolo " + carta(c)) != std::string::npos;
    };
    Carta giocata{};
    do {
        ++turni;
        ascoltatore.tentativo = 0;
        const std::size_t prima = ascoltatore.domande.size();
        mossaGiocatore(g);

        ASSERT_GT(ascoltatore.domande.size(), prima + 1) << "a card and a move question at least";
        for (std::size_t i = prima; i < ascoltatore.domande.size(); ++i) {
            const std::string& f = ascoltatore.domande[i].frase;
            const Gioco& allora = ascoltatore.domande[i].gioco;
            SCOPED_TRACE("turn " + std::to_string(turni) + ": " + f);
            if (i == prima && turni > 1) {
                EXPECT_TRUE(f.starts_with("Il computer ha ")) << "its move opens the question";
                EXPECT_TRUE(conLaCarta(f, giocata));
            }
            if (!f.ends_with("Carta ->")) {
                EXPECT_TRUE(f.ends_with("lascia tavolo ->"));
                EXPECT_TRUE(
                    f.starts_with("Carta 1: " + carta(allora.giocatore[0].carte.carta[0]) + "."));
                continue;
            }
            const CarteInMano& mano = allora.giocatore[0].carte;
            std::string attesa = "Anna 's turn. Le vostre carte:";
            for (int k = 0; k < mano.n; ++k) {
                attesa +=
                    (k > 0 ? ", " : " ") + std::to_string(k + 1) + ": " + carta(mano.carta[k]);
            }
            attesa += ". Sul tavolo:";
            for (int k = 0; k < allora.tavolo.n; ++k) {
                attesa += (k > 0 ? ", " : " ") + carta(allora.tavolo.carta[k]);
            }
            EXPECT_NE(f.find(attesa + ". "), std::string::npos);
            EXPECT_NE(f.find("In mano al computer: " + carte(allora.giocatore[1].carte.n)),
                      std::string::npos);
            EXPECT_NE(f.find("Il vostro mazzetto" + mazzetto(allora.giocatore[0].mazzetto) +
                             ", il mazzetto del computer" + mazzetto(allora.giocatore[1].mazzetto)),
                      std::string::npos);
            EXPECT_NE(f.find("Nel mazzo: " + carte(allora.mazzo.n) + ". Carta ->"),
                      std::string::npos);
            if (i > prima) {
                // Asked again: the attempt before was refused, and says so with its card.
                ++rifiutate;
                EXPECT_TRUE(f.starts_with("Mossa rifiutata: con " + carta(mano.carta[0]) +
                                          " non si puo' "));
            }
        }

        giocata = g.giocatore[1].carte.carta[sceltaComputer(g).cmano];
        mossaComputer(g);
    } while (g.mazzo.n != 0 || g.giocatore[1].carte.n != 0);
    EXPECT_EQ(turni, 18);
    EXPECT_GE(rifiutate, 1) << "the first steal, from an empty pile, is refused";

    // The last computer move is said as the final table's pause begins.
    delay(1000);
    const auto& detto = ascoltatore.spoken();
    ASSERT_FALSE(detto.empty());
    EXPECT_EQ(detto.back().kind, Speech::report);
    EXPECT_TRUE(conLaCarta(detto.back().sentence, giocata)) << detto.back().sentence;

    vincitore(g.giocatore);
    const std::string& risultato = ascoltatore.domande.back().frase;
    EXPECT_NE(risultato.find("Il vostro mazzetto" + mazzetto(g.giocatore[0].mazzetto) +
                             ", il mazzetto del computer" + mazzetto(g.giocatore[1].mazzetto)),
              std::string::npos)
        << risultato;
    EXPECT_TRUE(
        risultato.ends_with("Premi Esc per uscire o qualunque altro tasto per una nuova partita"));
}

} // namespace
