#include "partite.h"
#include "support/farewell.h"
#include "support/headless.h"

#include <cstdio>
#include <string>

namespace {
// What the forked program leaves behind, read by the exit handler.
Framebuffer ultimo;
const HeadlessBackend* attivo = nullptr;

// Prints the waits run-length encoded ("2500x18 1000x1 ...") and whether the last frame shown
// was the farewell screen, for the death test's pattern to match.
void riassunto() {
    std::string s;
    const auto& w = attivo->sleeps();
    for (std::size_t i = 0; i < w.size();) {
        std::size_t j = i;
        while (j < w.size() && w[j] == w[i]) {
            ++j;
        }
        s += std::to_string(w[i]) + "x" + std::to_string(j - i) + " ";
        i = j;
    }
    std::fprintf(stderr, "waits: %s| farewell: %s\n", s.c_str(),
                 showsFarewell(ultimo) ? "yes" : "no");
}

// A whole match where the human always leaves the first card: allowed every turn.
std::string partitaIntera() {
    std::string s = "3";
    for (int i = 0; i < 18; ++i) {
        s += "1L";
    }
    return s;
}
} // namespace

class Partite : public HeadlessTest {
  protected:
    void gioca(const std::string& tasti) {
        attivo = &backend;
        backend.onPresent = [](const Framebuffer& f) { ultimo = f; };
        std::atexit(riassunto);
        backend.type(tasti);
        Gioco g;
        partite(g);
    }
};

TEST_F(Partite, TwoMatchesThenEscAtTheMenu) {
    // Name, a match, any key for a new match, then Esc at its menu and a key to leave.
    const std::string tasti = "Anna\r" + partitaIntera() + " " + "\x1b" + " ";
    EXPECT_EXIT(gioca(tasti), ::testing::ExitedWithCode(0),
                "waits: 2500x18 1000x1 (7x120 600x19|7x190) \\| farewell: yes");
}

TEST_F(Partite, TheRulesAndANewNameKeepTheDealAndLeadBackToTheMenu) {
    const std::string tasti = "Anna\r2 1Bruno\r" + partitaIntera() + "\x1b ";
    EXPECT_EXIT(gioca(tasti), ::testing::ExitedWithCode(0),
                "waits: 2500x18 1000x1 (7x120 600x19|7x190) \\| farewell: yes");
}

TEST_F(Partite, EscAtEveryQuestionEndsThroughTheFarewell) {
    for (const std::string& tasti :
         {std::string("\x1b "), std::string("Anna\r\x1b "), std::string("Anna\r3\x1b "),
          std::string("Anna\r31\x1b "), "Anna\r" + partitaIntera() + "\x1b "}) {
        EXPECT_EXIT(gioca(tasti), ::testing::ExitedWithCode(0), "farewell: yes") << tasti;
    }
}
