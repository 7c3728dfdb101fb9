// Every key code at every question: those a question does not take are dropped, and nothing
// is drawn for them.
#include "display/tasti.h"
#include "match/risultato.h"
#include "match/turno.h"
#include "screens/menu.h"
#include "support/headless.h"

#include <cstring>
#include <set>

namespace {
class Tasti : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        recordFrames();
    }
    // Types every code 0-255 but those in `accettati`, then `ultimo`.
    void tuttiTranne(const std::set<int>& accettati, int ultimo) {
        for (int code = 0; code < 256; ++code) {
            if (accettati.count(code) == 0) {
                backend.type({code});
            }
        }
        backend.type({ultimo});
    }
};
} // namespace

TEST_F(Tasti, TheMenuTakesOnlyItsThreeOptionsAndEsc) {
    char nome[13] = "Anna";
    tuttiTranne({'1', '2', '3', tastoEsc}, '3');
    EXPECT_EQ(menu(nome), '3');
    EXPECT_EQ(backend.scriptLeft(), 0u);
    EXPECT_EQ(frames.size(), 1u) << "the menu shown once; nothing drawn for the other keys";
}

TEST_F(Tasti, TheTurnsQuestionsTakeOnlyTheirKeys) {
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Anna");
    g.giocatore[0].carte = {{{4, 3}}, 1};
    g.giocatore[1].carte = {{{5, 3}, {6, 3}}, 2};
    g.giocatore[0].mazzetto = g.giocatore[1].mazzetto = {cartaVuota, 0};
    g.mazzo.n = 6;
    // One card in hand: only "1" and Esc answer the card question.
    tuttiTranne({'1', tastoEsc}, '1');
    tuttiTranne({'M', 'T', 'L', tastoEsc}, 'L');
    mossaGiocatore(g);
    EXPECT_EQ(backend.scriptLeft(), 0u);
    EXPECT_EQ(frames.size(), 2u) << "one frame per question, none for the dropped keys";
    EXPECT_EQ(g.giocatore[0].carte.n, 0);
    EXPECT_EQ(g.tavolo.n, 1);
    EXPECT_EQ(g.mazzo.n, 6);
}

TEST_F(Tasti, TheResultAnswersEveryKeyAndOnlyEscEnds) {
    Giocatore giocatori[2]{};
    std::strcpy(giocatori[0].nome, "Anna");
    giocatori[0].mazzetto = {{3, 3}, 20};
    giocatori[1].mazzetto = {{4, 3}, 16};
    backend.onPresent = nullptr;
    for (int code = 0; code < 256; ++code) {
        backend.type({code});
        EXPECT_EQ(vincitore(giocatori), code == tastoEsc ? 1 : 0) << code;
    }
}
