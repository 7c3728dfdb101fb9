/*
 * Checks the closing screens that vincitore draws for a win and for a draw. A test sets the two
 * pile counts, queues a key so that the call can return, runs vincitore, and compares the final
 * picture, the recorded frames or the list of waits with what is expected. On both screens the
 * words glide to their places one after another; a win then blinks the winner's name, and the
 * prompt comes last. Game and backend carry over between the cases of a test, so frames are
 * cleared and waits are counted from a saved start.
 */
#include "display/tasti.h"
#include "match/risultato.h"
#include "support/headless.h"

#include <cstring>
#include <vector>

namespace {
const char* const prompt = "Premi Esc per uscire o qualunque altro tasto per una nuova partita";

struct Parola {
    const char* testo;
    std::uint8_t colore;
    int x;
    int y;
};
// Where each screen's words come to rest.
const std::vector<Parola> restiVincitore = {
    {"The", 1, 60, 100}, {"winner", 11, 300, 150}, {"is", 10, 120, 210}};
const std::vector<Parola> restiPareggio = {{"La", 1, 60, 100},   {"partita", 11, 210, 150},
                                           {"e'", 10, 120, 210}, {"finita", 1, 320, 280},
                                           {"in", 11, 50, 320},  {"parita'...", 10, 160, 370}};

// One wait of 7 for each glide frame, then one of 600 for each blink step: 120 and 19 for a win,
// 190 and none for a draw.
std::vector<std::uint64_t> attese(std::size_t glideFrames, std::size_t blinkWaits) {
    std::vector<std::uint64_t> w(glideFrames, 7);
    w.insert(w.end(), blinkWaits, 600);
    return w;
}

class Risultato : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::strcpy(gioco.giocatore[0].nome, "Tarpo");
        // The computer's own name field is never shown.
        std::strcpy(gioco.giocatore[1].nome, "Nessuno");
    }
    // The top cards stay filled in even for a count of zero, so the empty case differs from the
    // others in its counts alone.
    void pile(std::int16_t umano, std::int16_t computer) {
        gioco.giocatore[0].mazzetto = {{7, 3}, umano};
        gioco.giocatore[1].mazzetto = {{7, 5}, computer};
    }
    // Every resting word in font 0 at size 6 on black, for comparing the words' colours.
    static Framebuffer restingWords(const std::vector<Parola>& parole) {
        return drawnAlone([&] {
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
            for (const Parola& p : parole) {
                setcolor(p.colore);
                outtextxy(p.x, p.y, p.testo);
            }
        });
    }
    Gioco gioco{};
};
} // namespace

TEST_F(Risultato, ThePilesCountsAloneDecideAndPickTheScreen) {
    struct Case {
        const char* what;
        std::int16_t umano;
        std::int16_t computer;
        std::int16_t sulTavolo;
        const char* nome; // nullptr: the draw screen
        int xnome;
    };
    const Case cases[] = {
        {"the human's pile is bigger", 20, 16, 0, "Tarpo", 30},
        {"the computer's pile is bigger", 16, 20, 0, "Computer", 120},
        {"equal piles", 18, 18, 0, nullptr, 0},
        {"cards on the table count for nobody", 18, 17, 5, "Tarpo", 30},
        {"empty piles are equal too", 0, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pile(c.umano, c.computer);
        // vincitore is passed the players only, so this must change nothing. With 18 against 17
        // and five on the table, crediting those five to the computer would make 22 and turn the
        // result round.
        gioco.tavolo.n = c.sulTavolo;
        const bool pareggio = c.nome == nullptr;
        const Framebuffer parole = restingWords(pareggio ? restiPareggio : restiVincitore);
        // For a draw the text is empty, so the comparison further down then demands that no yellow
        // shows below the banner.
        const Framebuffer nome =
            textAlone(TRIPLEX_SCR_FONT, 8, 14, c.xnome, 300, pareggio ? "" : c.nome);
        const std::size_t before = backend.sleeps().size();
        backend.type({'x'});

        EXPECT_EQ(vincitore(gioco.giocatore), 0);

        const std::vector<std::uint64_t> waits(backend.sleeps().begin() + before,
                                               backend.sleeps().end());
        EXPECT_EQ(waits, pareggio ? attese(190, 0) : attese(120, 19));
        for (const std::uint8_t colore : {1, 10, 11}) {
            EXPECT_TRUE(sameInk(framebuffer(), parole, colore))
                << "colour " << int(colore) << ": the words at rest and no trail";
        }
        // Below the banner only the name is yellow.
        if (!pareggio) {
            // A reference without ink would let the comparison below pass on a screen that lacks
            // the name.
            ASSERT_GT(ink(nome, 14), 0);
        }
        EXPECT_TRUE(sameInk(framebuffer(), nome, 14, 100));
        EXPECT_TRUE(showsBitmapText(60, 465, 1, prompt, 15));
        EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
    }
}

TEST_F(Risultato, EachWordIsLastDrawnOneStepBeforeWhereItRests) {
    struct Case {
        bool pareggio;
        const char* parola;
        std::uint8_t colore;
        std::size_t ultimoFotogramma; // frames count from the first glide's first, 0
        int xUltimo;
        int yUltimo;
        int xRiposo;
        int yRiposo;
    };
    // The glides take 40, 30 and 50 frames in a win, so they end at frames 39, 69 and 119; a draw
    // adds 20, 30 and 20 and ends at 189. The last step differs by word: "The" goes from 74, 99 to
    // 60, 100, a move of -14 and 1.
    const Case cases[] = {
        {false, "The", 1, 39, 74, 99, 60, 100},
        {false, "winner", 11, 69, 310, 150, 300, 150},
        {false, "is", 10, 119, 118, 215, 120, 210},
        {true, "La", 1, 39, 74, 99, 60, 100},
        {true, "partita", 11, 69, 223, 150, 210, 150},
        {true, "e'", 10, 119, 118, 215, 120, 210},
        {true, "finita", 1, 139, 325, 279, 320, 280},
        {true, "in", 11, 169, 50, 321, 50, 320},
        {true, "parita'...", 10, 189, 153, 374, 160, 370},
    };
    for (const bool pareggio : {false, true}) {
        frames.clear();
        recordFrames();
        pile(18, pareggio ? 18 : 17);
        backend.type({'x'});
        vincitore(gioco.giocatore);
        backend.onPresent = nullptr;
        for (const Case& c : cases) {
            if (c.pareggio != pareggio) {
                continue;
            }
            SCOPED_TRACE(c.parola);
            // Guards the read of the following frame as well, in which the word is already at
            // rest.
            ASSERT_LT(c.ultimoFotogramma + 1, frames.size());
            const Framebuffer& ultimo = frames[c.ultimoFotogramma];
            const Framebuffer& dopo = frames[c.ultimoFotogramma + 1];
            EXPECT_TRUE(showsBitmapText(ultimo, c.xUltimo, c.yUltimo, 6, c.parola, c.colore));
            EXPECT_TRUE(showsBitmapText(dopo, c.xRiposo, c.yRiposo, 6, c.parola, c.colore));
        }
    }
}

TEST_F(Risultato, TheNameBlinksTenTimesThenStays) {
    for (const bool computer : {false, true}) {
        SCOPED_TRACE(computer);
        frames.clear();
        recordFrames();
        pile(computer ? 10 : 30, computer ? 30 : 10);
        backend.type({'x'});
        vincitore(gioco.giocatore);
        // Recording ends before the references are drawn, so frames holds what vincitore presented
        // and nothing else.
        backend.onPresent = nullptr;
        const Framebuffer nome = computer ? textAlone(TRIPLEX_SCR_FONT, 8, 14, 120, 300, "Computer")
                                          : textAlone(TRIPLEX_SCR_FONT, 8, 14, 30, 300, "Tarpo");
        ASSERT_GT(ink(nome, 14), 0);
        // 120 glide frames, one frame at each of the 19 waits of 600 ms, the last at the key.
        ASSERT_EQ(frames.size(), 120u + 19u + 1u);
        for (std::size_t j = 0; j < 19; ++j) {
            const Framebuffer& f = frames[120 + j];
            // Even steps show the name and odd ones hide it: 0 to 18 makes ten showings with nine
            // gaps, and ends on a showing, so the name stays.
            if (j % 2 == 0) {
                EXPECT_TRUE(sameInk(f, nome, 14, 100)) << "showing " << j;
            } else {
                EXPECT_EQ(ink(f, 14, 100), 0) << "dark " << j;
            }
            // Compared with frame 0 and not with zero, so that white already present in those rows
            // does not count as the prompt.
            EXPECT_EQ(ink(f, 15, 465, 472), ink(frames[0], 15, 465, 472)) << "no prompt yet";
        }
        EXPECT_TRUE(sameInk(frames.back(), nome, 14, 100));
        EXPECT_TRUE(showsBitmapText(frames.back(), 60, 465, 1, prompt, 15));
    }
}

TEST_F(Risultato, TheKeyAfterThePromptAnswersEvenIfTypedDuringTheAnimation) {
    struct Case {
        int key;
        bool early;
        std::int16_t risposta;
    };
    const Case cases[] = {
        {tastoEsc, false, 1}, {tastoInvio, false, 0}, {'a', false, 0}, {'1', false, 0},
        {0, false, 0},        {tastoEsc, true, 1},    {'x', true, 0},
    };
    for (const bool pareggio : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "key " << c.key << (c.early ? " early" : "")
                                            << (pareggio ? " draw" : " win"));
            frames.clear();
            recordFrames();
            pile(pareggio ? 20 : 21, 20);
            const std::size_t before = backend.sleeps().size();
            if (c.early) {
                // 500 falls amid the glides, which last 120 * 7 = 840 in a win and 190 * 7 = 1330
                // in a draw. The key must wait in the queue until the prompt asks for it.
                backend.typeAt(backend.now() + 500, c.key);
            } else {
                backend.type({c.key});
            }
            EXPECT_EQ(vincitore(gioco.giocatore), c.risposta);
            backend.onPresent = nullptr;
            // A win has 120 + 19 = 139 waits and a draw 190. The numbers are the same for an early
            // key, so typing does not cut the animation short.
            EXPECT_EQ(backend.sleeps().size() - before, pareggio ? 190u : 139u)
                << "the whole animation ran";
            EXPECT_TRUE(showsBitmapText(frames.back(), 60, 465, 1, prompt, 15))
                << "the key is read once the prompt shows";
        }
    }
}
