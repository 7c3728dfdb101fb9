/*
 * Plays the human's turn from scripted keys: a test builds a position, queues keys with
 * backend.type, calls mossaGiocatore and then checks the game, the final framebuffer and the
 * frames shown while the turn waited. The keys must be queued before the call, because the turn
 * reads them as it runs. The fixture switches frame recording on for each test, and a test that
 * needs something else replaces the onPresent hook. The last test alternates human and computer
 * turns through a whole match to pin when cards are dealt.
 */
#include "match/turno.h"
#include "rules/computer.h"
#include "rules/mazzo.h"
#include "support/headless.h"

#include <cstring>
#include <vector>

namespace {
// The casts are required: braces refuse to narrow an int that is not a constant to int16_t.
constexpr Carta c(int valore, int seme) {
    return Carta{static_cast<std::int16_t>(valore), static_cast<std::int16_t>(seme)};
}

// A game at a human turn: the given hands and table, the deck holding `mazzo` cards.
Gioco partita(std::vector<Carta> umano, std::vector<Carta> computer, std::vector<Carta> tavolo,
              int mazzo = 12) {
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Anna");
    // The vectors must fit the arrays in Gioco, since the copies run to the vector's size; the
    // counts are set separately below.
    for (std::size_t i = 0; i < umano.size(); ++i) {
        g.giocatore[0].carte.carta[i] = umano[i];
    }
    for (std::size_t i = 0; i < computer.size(); ++i) {
        g.giocatore[1].carte.carta[i] = computer[i];
    }
    for (std::size_t i = 0; i < tavolo.size(); ++i) {
        g.tavolo.carta[i] = tavolo[i];
    }
    g.giocatore[0].carte.n = static_cast<std::int16_t>(umano.size());
    g.giocatore[1].carte.n = static_cast<std::int16_t>(computer.size());
    g.tavolo.n = static_cast<std::int16_t>(tavolo.size());
    g.giocatore[0].mazzetto = {cartaVuota, 0};
    g.giocatore[1].mazzetto = {cartaVuota, 0};
    // Follows the ordered deck: i = 11 gives the 2 of suit 4. The highest filled slot is the top,
    // so a deck of 6 deals the 6 of suit 3 first. Cards may repeat ones already in the hands,
    // which these tests do not mind.
    for (int i = 0; i < mazzo; ++i) {
        g.mazzo.carta[i] = c(i % 10 + 1, i / 10 + 3);
    }
    g.mazzo.n = static_cast<std::int16_t>(mazzo);
    return g;
}

// Both corners belong to the block, and a single pixel of another colour fails it.
bool bloccoNero(const Framebuffer& f, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (f.at(x, y) != 0) {
                return false;
            }
        }
    }
    return true;
}

const char* const domanda = "Mossa: M - ruba mazzetto  T - prendi tavolo  L - lascia tavolo -> ";
} // namespace

class Turno : public HeadlessTest {
  protected:
    // Every frame shown while the turn waits for a key.
    void SetUp() override {
        HeadlessTest::SetUp();
        recordFrames();
    }
};

TEST_F(Turno, CardKeysAreAcceptedUpToTheHandSize) {
    struct Case {
        int carte;
        std::string tasti;
        Carta lasciata;
    };
    const std::vector<Carta> mano = {c(2, 3), c(5, 5), c(9, 6)};
    // Each case plays the highest slot the hand has. With two cards the 3 is dropped and 2 is
    // taken; with one card 3, 2 and Enter are all dropped before 1 counts.
    for (const Case& k :
         {Case{3, "3L", c(9, 6)}, Case{2, "32L", c(5, 5)}, Case{1, "32\r1L", c(2, 3)}}) {
        Gioco g =
            partita({mano.begin(), mano.begin() + k.carte}, {c(1, 4), c(1, 5), c(1, 6)}, {c(7, 3)});
        backend.type(k.tasti);
        mossaGiocatore(g);
        // An empty script shows that the dropped keys were consumed and not left for a later read.
        EXPECT_EQ(backend.scriptLeft(), 0u);
        EXPECT_EQ(g.giocatore[0].carte.n, k.carte - 1);
        EXPECT_EQ(g.tavolo.n, 2);
        // The table began with one card in slot 0, so the card left is appended in slot 1.
        EXPECT_EQ(g.tavolo.carta[1].valore, k.lasciata.valore) << k.tasti;
        EXPECT_EQ(g.tavolo.carta[1].seme, k.lasciata.seme) << k.tasti;
    }
}

TEST_F(Turno, ATapOnACardIsWhereThatCardIsDrawn) {
    const std::vector<Carta> mano = {c(2, 3), c(5, 5), c(9, 6)};
    for (std::size_t carte : {3u, 2u, 1u}) {
        Gioco g = partita({mano.begin(), mano.begin() + static_cast<long>(carte)},
                          {c(1, 4), c(1, 5), c(1, 6)}, {c(7, 3)});
        std::vector<std::vector<TapArea>> aree;
        frames.clear();
        // Replaces the fixture's recorder so that the tap areas are sampled at the same moment as
        // the frame, which makes frames[i] and aree[i] belong together. The lambda refers to this
        // round's aree, so every round has to install its own.
        backend.onPresent = [&](const Framebuffer& f) {
            frames.push_back(f);
            aree.push_back(backend.tapAreas());
        };
        backend.type("1L");
        mossaGiocatore(g);
        ASSERT_EQ(frames.size(), 2u);
        ASSERT_EQ(aree[0].size(), carte) << "one place per card held, at the card question";
        EXPECT_TRUE(aree[1].empty()) << "the move question takes no tap";
        EXPECT_TRUE(backend.tapAreas().empty());
        const Framebuffer& f = frames[0];
        std::vector<int> disegnati(carte, 0);
        // Everything the hand draws on the green, inside the screen's border and between the name
        // and the pile panels, lies in the place of its own card.
        for (int y = 205; y < 300; ++y) {
            for (int x = 2; x < 400; ++x) {
                // Colour 2 is the green of the table, so any other colour here was drawn by the
                // hand.
                if (f.at(x, y) == 2) {
                    continue;
                }
                // Looks for the area that holds this pixel. The ranges are half-open, so x + w and
                // y + h are already outside; i ends at carte when no area matches.
                std::size_t i = 0;
                while (i < carte && !(x >= aree[0][i].x && x < aree[0][i].x + aree[0][i].w &&
                                      y >= aree[0][i].y && y < aree[0][i].y + aree[0][i].h)) {
                    ++i;
                }
                ASSERT_LT(i, carte) << "drawn outside every card's place at " << x << "," << y;
                ++disegnati[i];
            }
        }
        for (std::size_t i = 0; i < carte; ++i) {
            EXPECT_EQ(aree[0][i].key, static_cast<int>('1' + i));
            // More than 1750 pixels, half of a 50 by 70 face, so an outline alone would not pass.
            EXPECT_GT(disegnati[i], 50 * 70 / 2) << "card " << i + 1 << "'s face fills its place";
        }
    }
}

// At the card question 3 is beyond a hand of two, 0 and a name no card, and the pair 0, 59 is one
// special key read in two steps. After 1 is taken, the lower-case letters, the second 1 and the
// pair 0, 72 are dropped until the capital L arrives.
TEST_F(Turno, IgnoredKeysDrawNothing) {
    Gioco g = partita({c(2, 3), c(5, 5)}, {c(1, 4), c(1, 5), c(1, 6)}, {c(7, 3)});
    // Each ignored key is read by a getch that finds nothing new to show.
    backend.type({'3', '0', 'a', 0, 59, '1', 'l', 'm', 't', '1', 0, 72, 'L'});
    mossaGiocatore(g);
    ASSERT_EQ(frames.size(), 2u) << "one frame at each question, none for the dropped keys";
    EXPECT_TRUE(showsBitmapText(frames[0], 10, 410, 1, "Carta -> ", 15));
    // This 8 by 8 cell is where the chosen digit appears in the next frame.
    EXPECT_TRUE(bloccoNero(frames[0], 90, 410, 97, 417)) << "no echo yet";
    EXPECT_TRUE(showsBitmapText(frames[1], 90, 410, 1, "1", 15));
    EXPECT_TRUE(showsBitmapText(frames[1], 10, 420, 1, domanda, 15));
    EXPECT_EQ(g.tavolo.n, 2);
}

TEST_F(Turno, TheChosenCardIsFramedUntilTheMoveIsChecked) {
    Gioco g = partita({c(2, 3), c(5, 5), c(9, 6)}, {c(1, 4), c(1, 5), c(1, 6)}, {c(7, 3)});
    backend.type("2L");
    mossaGiocatore(g);
    ASSERT_EQ(frames.size(), 2u);
    const Framebuffer& f = frames[1];
    // The four corners of the frame and one point on its top edge. Slots lie 60 pixels apart,
    // which puts the same corner of slot 0 at x 58.
    for (auto [x, y] : {std::pair{118, 218}, {171, 218}, {118, 291}, {171, 291}, {140, 218}}) {
        EXPECT_EQ(f.at(x, y), 14) << x << "," << y;
    }
    EXPECT_EQ(f.at(58, 218), 2) << "only slot 1 is framed";
    // After the turn: frame gone, band cleared, report written.
    EXPECT_EQ(px(118, 218), 2);
    EXPECT_EQ(px(140, 291), 2);
    EXPECT_TRUE(filled(2, 405, 638, 434, 0));
    EXPECT_TRUE(
        showsBitmapText(framebuffer(), 10, 465, 1, "Anna ha lasciato una carta sul tavolo.", 15));
    EXPECT_TRUE(showsBitmapText(framebuffer(), 10, 445, 1, "Anna 's turn", 15));
}

TEST_F(Turno, RefusedMovesAskAgainWithNothingChanged) {
    // The computer's pile is empty, and no table card has the value 2.
    Gioco g = partita({c(2, 3), c(5, 5), c(9, 6)}, {c(1, 4), c(1, 5), c(1, 6)}, {c(7, 3), c(4, 4)});
    const Gioco prima = g;
    // 1M fails on the empty pile, 1T on a table without a 2, and 1L is accepted: three rounds of
    // two questions make six frames.
    backend.type("1M1T1L");
    mossaGiocatore(g);
    EXPECT_EQ(frames.size(), 6u) << "both questions asked three times";
    // Even indexes are the card questions. Black on the move question's row shows that a refusal
    // wipes it before asking again.
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        EXPECT_TRUE(showsBitmapText(frames[i], 10, 410, 1, "Carta -> ", 15));
        EXPECT_TRUE(bloccoNero(frames[i], 10, 420, 637, 427)) << "the move question is gone";
    }
    EXPECT_EQ(g.tavolo.n, 3);
    EXPECT_EQ(g.tavolo.carta[2].valore, 2);
    // Slot 0 was played and the last card, the 9 from slot 2, moved into it.
    EXPECT_EQ(g.giocatore[0].carte.carta[0].valore, prima.giocatore[0].carte.carta[2].valore);
    EXPECT_EQ(g.giocatore[1].mazzetto.tot, 0);
}

TEST_F(Turno, EachMoveChangesTheGameAndReportsIt) {
    struct Case {
        const char* tasti;
        const char* rapporto;
        int pilaUmano, pilaComputer, tavolo;
        Carta cimaUmano;
    };
    // Hand [4, 7, 9]; the computer's pile holds 5 under a 7; the table [3, 9, 9].
    for (const Case& k : {
             // The 7 in slot 1 matches the top of the computer's pile: 4 own cards, 5 stolen and
             // the 7 played make 10, and the stolen top stays on top. A capture adds 2 and leaves
             // the captured card on top, here the first of the two nines. Leaving a card touches
             // no pile and takes the table from 3 to 4.
             Case{"2M", "Anna ha rubato il mazzo!!!", 4 + 5 + 1, 0, 3, c(7, 6)},
             Case{"3T", "Anna ha preso una carta dal tavolo.", 4 + 2, 5, 2, c(9, 4)},
             Case{"3L", "Anna ha lasciato una carta sul tavolo.", 4, 5, 4, c(1, 3)},
         }) {
        Gioco g = partita({c(4, 3), c(7, 5), c(9, 6)}, {c(1, 4), c(1, 5), c(1, 6)},
                          {c(3, 3), c(9, 4), c(9, 5)});
        g.giocatore[0].mazzetto = {c(1, 3), 4};
        g.giocatore[1].mazzetto = {c(7, 6), 5};
        backend.type(k.tasti);
        mossaGiocatore(g);
        EXPECT_EQ(g.giocatore[0].mazzetto.tot, k.pilaUmano) << k.tasti;
        EXPECT_EQ(g.giocatore[1].mazzetto.tot, k.pilaComputer) << k.tasti;
        EXPECT_EQ(g.giocatore[0].mazzetto.ultima.valore, k.cimaUmano.valore) << k.tasti;
        EXPECT_EQ(g.giocatore[0].mazzetto.ultima.seme, k.cimaUmano.seme) << k.tasti;
        EXPECT_EQ(g.tavolo.n, k.tavolo) << k.tasti;
        EXPECT_EQ(g.giocatore[0].carte.n, 2) << k.tasti;
        EXPECT_TRUE(showsBitmapText(framebuffer(), 10, 465, 1, k.rapporto, 15)) << k.tasti;
        // Zero occurs in the steal case alone, so these checks run only there.
        if (k.pilaComputer == 0) {
            EXPECT_EQ(g.giocatore[1].mazzetto.ultima.valore, 0) << "the marker after a steal";
            EXPECT_EQ(g.giocatore[1].mazzetto.ultima.seme, 1);
            EXPECT_EQ(g.giocatore[0].carte.carta[1].valore, 9) << "the last card fills the slot";
        }
    }
}

TEST_F(Turno, DealsOnlyWhenTheComputersHandIsEmpty) {
    // The deal comes before the card question: each hand gets three of the six cards, so key 3 is
    // already valid, and after the move the human holds two.
    Gioco g = partita({}, {}, {c(7, 3)}, 6);
    backend.type("3L");
    mossaGiocatore(g);
    EXPECT_EQ(g.mazzo.n, 0);
    EXPECT_EQ(g.giocatore[0].carte.n, 2);
    EXPECT_EQ(g.giocatore[1].carte.n, 3);
    ASSERT_FALSE(frames.empty());
    // With slots 60 pixels apart from x 58, the third starts at about 178, so x 185 lies on its
    // face.
    EXPECT_EQ(frames[0].at(185, 225), 15) << "the third new card is on the first frame";

    // The human's hand is short here too, but the computer still holds two cards, so the deck
    // keeps its six.
    Gioco h = partita({c(2, 3)}, {c(1, 4), c(1, 5)}, {c(7, 3)}, 6);
    backend.type("1L");
    mossaGiocatore(h);
    EXPECT_EQ(h.mazzo.n, 6);
}

TEST_F(Turno, TheTurnLineStartsWithTheBlankForAnEmptyName) {
    Gioco g = partita({c(2, 3)}, {c(1, 4), c(1, 5)}, {c(7, 3)});
    g.giocatore[0].nome[0] = '\0';
    backend.type("1L");
    mossaGiocatore(g);
    EXPECT_TRUE(showsBitmapText(framebuffer(), 10, 445, 1, " 's turn", 15));
    EXPECT_TRUE(
        showsBitmapText(framebuffer(), 10, 465, 1, " ha lasciato una carta sul tavolo.", 15));
}

// Death tests fork: not where the suite runs without processes (the browser build).
#if GTEST_HAS_DEATH_TEST
TEST_F(Turno, EscAtEitherQuestionEndsTheProgram) {
    // The first script quits at the card question; the second chooses card 2 and quits at the move
    // question.
    for (const char* tasti : {"\x1b", "2\x1b"}) {
        EXPECT_EXIT(
            {
                Gioco g = partita({c(2, 3), c(5, 5)}, {c(1, 4), c(1, 5), c(1, 6)}, {c(7, 3)});
                backend.type(tasti);
                backend.type(" "); // the farewell screen's key
                mossaGiocatore(g);
            },
            ::testing::ExitedWithCode(0), "")
            << tasti;
    }
}
#endif

TEST(CopiaStringa, JoinsWithOneBlank) {
    char dest[100];
    for (auto [a, b, atteso] : {std::tuple{"Anna", "'s turn", "Anna 's turn"},
                                {"", "ha rubato il mazzo!!!", " ha rubato il mazzo!!!"},
                                {"WWWWWWWWWWWW", "ha lasciato una carta sul tavolo.",
                                 "WWWWWWWWWWWW ha lasciato una carta sul tavolo."}}) {
        // The filler exposes a missing terminator: the comparison would read on into the x's and
        // differ.
        std::memset(dest, 'x', sizeof dest);
        copiaStringa(dest, a, b);
        EXPECT_STREQ(dest, atteso);
    }
}

// Set-up leaves 40 - 4 - 6 = 30 cards, and each further deal takes 6, so there are five of them,
// one after every three turns. With the first hands that makes six hands of three cards, or 18
// turns.
TEST_F(Turno, AWholeMatchDealsAtTheFourthSeventhTenthThirteenthAndSixteenthTurns) {
    // No frame is examined here, so the recorder is removed instead of copying a framebuffer at
    // each present.
    backend.onPresent = nullptr;
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Anna");
    inizializza(g);
    mischiaMazzo(g.mazzo, 7);
    distribuisciTavolo(g.tavolo, g.mazzo);
    distribuisciCarte(g.giocatore[0], g.mazzo);
    distribuisciCarte(g.giocatore[1], g.mazzo);
    std::vector<int> conDistribuzione;
    int turni = 0;
    // The end is tested after the computer's move, when both hands have played the same number of
    // cards; the match is over once the deck and the computer's hand are empty.
    do {
        ++turni;
        // Read before the turn because a deal happens inside mossaGiocatore; a changed count
        // afterwards is the sign of one.
        const int mazzo = g.mazzo.n;
        // Card 1 and L are valid with any hand that holds a card, so the same script fits every
        // turn.
        backend.type("1L");
        mossaGiocatore(g);
        if (g.mazzo.n != mazzo) {
            conDistribuzione.push_back(turni);
        }
        mossaComputer(g);
    } while (g.mazzo.n != 0 || g.giocatore[1].carte.n != 0);
    EXPECT_EQ(turni, 18);
    EXPECT_EQ(conDistribuzione, (std::vector<int>{4, 7, 10, 13, 16}));
    EXPECT_EQ(g.giocatore[0].carte.n, 0);
    // One pause of 2500 ms for each computer turn and no other wait.
    EXPECT_EQ(backend.sleeps(), std::vector<std::uint64_t>(18, 2500));
}
