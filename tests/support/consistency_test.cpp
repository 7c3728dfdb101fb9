// The consistency check that the property tests, the soak and the fuzzer rely on finds each
// kind of fault.
#include "support/consistency.h"
#include "support/partita.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Each fault is made on a consistent deal and leaves the checks before its own satisfied, so the
// text found names that fault and no earlier one.
TEST(Consistency, ADealIsConsistentAndEachFaultIsNamed) {
    struct Fault {
        const char* expected;
        std::function<void(Gioco&)> make;
    };
    const Fault faults[] = {
        {"", [](Gioco&) {}},
        {"the deck holds 31", [](Gioco& g) { g.mazzo.n = 31; }},
        {"a hand holds -1", [](Gioco& g) { g.giocatore[1].carte.n = -1; }},
        {"39 cards in all", [](Gioco& g) { --g.tavolo.n; }},
        {"card twice: ", [](Gioco& g) { g.tavolo.carta[0] = g.giocatore[0].carte.carta[2]; }},
        {"no such card: 11", [](Gioco& g) { g.mazzo.carta[0].valore = 11; }},
        {"a pile of 1 under the empty marker",
         [](Gioco& g) {
             // The pile counts one card while its top is still the empty marker. Taking one off
             // the deck keeps the total at 40; otherwise the count of cards would be reported
             // first.
             g.giocatore[0].mazzetto.tot = 1;
             --g.mazzo.n;
         }},
        {"an empty pile with a top card",
         [](Gioco& g) { g.giocatore[1].mazzetto.ultima = g.mazzo.carta[0]; }},
        {"card twice: ",
         [](Gioco& g) {
             g.giocatore[1].mazzetto = {g.mazzo.carta[0], 1};
             --g.mazzo.n; // the deck's first card captured, and still in the deck
         }},
    };
    for (const Fault& f : faults) {
        // A fresh deal for every entry, so that no fault carries over into the next.
        Gioco g{};
        partita::setUpMatch(g, 7);
        f.make(g);
        const std::string found = partita::inconsistency(g);
        // The empty text is a prefix of every string, so the sound deal needs an exact comparison.
        if (*f.expected == '\0') {
            EXPECT_EQ(found, "");
        } else {
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix.
            EXPECT_EQ(found.rfind(f.expected, 0), 0u) << "found: " << found;
        }
    }
}
