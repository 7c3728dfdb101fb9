// The sentences the game says, from records set up by hand.
#include "parole/frasi.h"

#include "parole/testi.h"
#include "support/carte.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds a game record from the lists and counts a test names. The computer's hand gets a count
// but no cards, so a test that has the computer play must put its card in by hand. Each list must
// fit the array it fills.
Gioco partita(std::vector<Carta> mano, std::vector<Carta> tavolo, Mazzetto nostro, Mazzetto suo,
              int mazzo, int manoComputer = 3) {
    // The braces zero every count, which the loops below rely on, as they use n as the index to
    // write at.
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Anna");
    for (const Carta& c : mano) {
        // n is the slot and then the count: the first card goes to 0, and after three cards n is
        // 3.
        g.giocatore[0].carte.carta[g.giocatore[0].carte.n++] = c;
    }
    for (const Carta& c : tavolo) {
        g.tavolo.carta[g.tavolo.n++] = c;
    }
    g.giocatore[1].carte.n = static_cast<std::int16_t>(manoComputer);
    g.giocatore[0].mazzetto = nostro;
    g.giocatore[1].mazzetto = suo;
    g.mazzo.n = static_cast<std::int16_t>(mazzo);
    return g;
}

// Suits run from 3 to 6: hearts, diamonds, clubs, spades. The value is said as a number even for
// the 1 and the 10.
TEST(Frasi, CardsAreTheirValueAsANumberAndTheirSuitInWords) {
    const struct {
        Carta carta;
        const char* nome;
    } casi[] = {
        {{1, 3}, "1 di cuori"},  {{7, 4}, "7 di quadri"},  {{10, 5}, "10 di fiori"},
        {{5, 6}, "5 di picche"}, {{10, 3}, "10 di cuori"}, {{2, 6}, "2 di picche"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(std::string(testo(nomeCarta(c.carta))), c.nome);
    }
    // A set keeps equal names once, so two cards sharing a name would leave 39 here, not 40.
    std::set<std::string> nomi;
    for (int k = 0; k < 40; ++k) {
        nomi.insert(std::string(testo(nomeCarta(cartaOrdinata(k)))));
    }
    EXPECT_EQ(nomi.size(), 40u) << "every card of the deck has a name of its own";
}

TEST(Frasi, TheCardQuestionSaysWhatTheChoiceNeedsAndTheReviewKeysTheRest) {
    // One pile is empty and the other holds 6 cards, so both wordings for a pile are met; the
    // computer's hand is the default 3.
    const Gioco g =
        partita({{7, 3}, {3, 6}, {10, 5}}, {{4, 4}, {9, 3}}, {cartaVuota, 0}, {{5, 5}, 6}, 24);
    // The hand is numbered from 1, as the keys that choose a card are, and the table is not. Of
    // the piles just the computer's top card is said, the one a steal depends on; the counts are
    // left to the phrases below.
    EXPECT_EQ(std::string(testo(fraseDomandaCarta(g))),
              "In mano: 1: 7 di cuori, 2: 3 di picche, 3: 10 di fiori. Sul tavolo: 4 di quadri, 9 "
              "di cuori. Mazzetto del computer: 5 di fiori. Carta.");
    EXPECT_EQ(std::string(testo(fraseTesto(domandaCarta))), "Carta.");
    // The hand comes without a final stop, unlike the table, the piles and the deck below; a
    // sentence that goes on after it, such as the card question, has to add its own.
    EXPECT_EQ(std::string(testo(fraseMano(g))),
              "In mano: 1: 7 di cuori, 2: 3 di picche, 3: 10 di fiori");
    EXPECT_EQ(std::string(testo(fraseTavolo(g))), "Sul tavolo: 4 di quadri, 9 di cuori.");
    EXPECT_EQ(std::string(testo(fraseMazzetti(g))),
              "Il vostro mazzetto: vuoto, il mazzetto del computer: 5 di fiori in cima, 6 carte.");
    EXPECT_EQ(std::string(testo(fraseMazzo(g))),
              "Nel mazzo: 24 carte. In mano al computer: 3 carte.");
    // Here the computer's hand count and the deck's stand apart, with the piles between them,
    // though the deck's own phrase says them together.
    EXPECT_EQ(std::string(testo(fraseTutto(g))),
              "Anna 's turn. In mano: 1: 7 di cuori, 2: 3 di picche, 3: 10 di fiori. "
              "Sul tavolo: 4 di quadri, 9 di cuori. In mano al computer: 3 carte. Il vostro "
              "mazzetto: vuoto, il mazzetto del computer: 5 di fiori in cima, 6 carte. Nel mazzo: "
              "24 carte.");
}

TEST(Frasi, EmptyPlacesAndSingleCardsAreSaidAsSuch) {
    Gioco g = partita({{2, 4}}, {}, {{8, 6}, 20}, {cartaVuota, 0}, 0, 1);
    // An empty computer's pile drops its whole sentence from the question, whereas the piles'
    // phrase says "vuoto" for it.
    EXPECT_EQ(std::string(testo(fraseDomandaCarta(g))),
              "In mano: 1: 2 di quadri. Sul tavolo: nessuna carta. Carta.")
        << "no top card of the computer's to steal";
    // A zero first character empties the name. The turn line then keeps its leading space and "'s
    // turn", as the drawn text would, and does not leave the part out.
    g.giocatore[0].nome[0] = '\0';
    EXPECT_EQ(std::string(testo(fraseTutto(g))),
              " 's turn. In mano: 1: 2 di quadri. Sul tavolo: nessuna carta. In mano al "
              "computer: 1 carta. Il vostro mazzetto: 8 di picche in cima, 20 carte, il mazzetto "
              "del computer: vuoto. Nel mazzo: nessuna carta.");
    EXPECT_EQ(std::string(testo(fraseMazzo(g))),
              "Nel mazzo: nessuna carta. In mano al computer: 1 carta.");
}

TEST(Frasi, TheMoveQuestionFollowsTheCardChosenWithTheMovesAlone) {
    const Gioco g = partita({{7, 3}, {3, 6}}, {{3, 4}}, {cartaVuota, 0}, {{7, 5}, 4}, 12);
    // The argument is the card's index from 0, so 1 is the second card, which the card question
    // numbers 2.
    EXPECT_EQ(std::string(testo(fraseCartaScelta(g, 1))), "3 di picche.");
    EXPECT_EQ(std::string(testo(fraseDomandaMossa())), "Mossa: M, T o L.");
    EXPECT_EQ(std::string(testo(fraseMaiuscole())), "M, T o L maiuscole.");
}

TEST(Frasi, TheLastMovesAndANewDealAreSaid) {
    // Any two different sentences would do here, as what is tested is how they are joined: the
    // human's first, a space, then the computer's.
    const Frase nostra = fraseRifiutata({7, 3}, 'T');
    const Frase sua = fraseCartaScelta(partita({{1, 3}}, {}, {}, {}, 0), 0);
    // A null pointer stands for a side that has not moved yet; with both null a sentence of its
    // own is said.
    EXPECT_EQ(std::string(testo(fraseUltimeMosse(nullptr, nullptr))), "Nessuna mossa ancora.");
    EXPECT_EQ(std::string(testo(fraseUltimeMosse(&nostra, &sua))),
              std::string(testo(nostra)) + " " + std::string(testo(sua)));
    // With one side missing the other is said alone, with no space left before it.
    EXPECT_EQ(std::string(testo(fraseUltimeMosse(nullptr, &sua))), testo(sua));
    const Gioco g = partita({{7, 3}, {3, 6}, {1, 4}}, {}, {}, {}, 22);
    EXPECT_EQ(std::string(testo(fraseNuovaDistribuzione(g))),
              "Nuova distribuzione; nel mazzo: 22 carte.");
}

TEST(Frasi, ARefusedMoveIsSaidAsRefused) {
    // M is refused as a steal of the pile and T as a capture from the table; the card refused is
    // named in both.
    EXPECT_EQ(std::string(testo(fraseRifiutata({7, 3}, 'M'))),
              "Mossa rifiutata: con 7 di cuori non si puo' rubare il mazzetto del computer.");
    EXPECT_EQ(std::string(testo(fraseRifiutata({1, 6}, 'T'))),
              "Mossa rifiutata: con 1 di picche non si puo' prendere una carta dal tavolo.");
}

TEST(Frasi, EachMoveIsReportedWithTheCardPlayedAndWhatItTook) {
    // The human holds 7 of hearts and 3 of spades; the computer 7 of clubs.
    Gioco g = partita({{7, 3}, {3, 6}}, {{3, 4}}, {{7, 6}, 5}, {{7, 4}, 4}, 12);
    // The helper left the computer's cards zeroed, and the last two cases play its card 0.
    g.giocatore[1].carte.carta[0] = {7, 5};
    // A move is its kind, the index of the card in the mover's hand and the index of the table
    // card, -1 when none is taken. So {mossaPrendi, 1, 0} plays the 3 of spades on the 3 of
    // diamonds.
    const struct {
        MossaScelta mossa;
        std::int16_t gioc;
        const char* frase;
    } casi[] = {
        {{mossaRuba, 0, -1}, 0, "Anna ha rubato il mazzetto del computer con 7 di cuori: 4 carte."},
        {{mossaPrendi, 1, 0}, 0, "Anna ha preso 3 di quadri con 3 di picche."},
        {{mossaLascia, 0, -1}, 0, "Anna ha lasciato 7 di cuori."},
        {{mossaRuba, 0, -1},
         1,
         "Il computer ha rubato il vostro mazzetto con 7 di fiori: 5 carte."},
        {{mossaLascia, 0, -1}, 1, "Il computer ha lasciato 7 di fiori."},
    };
    // The record stays as it was before the move, so a steal reports the robbed pile's own count
    // without the card played: 4 for the computer's pile, 5 for the human's.
    for (const auto& c : casi) {
        EXPECT_EQ(std::string(testo(fraseMossa(g, c.mossa, c.gioc))), c.frase);
    }
}

TEST(Frasi, TheResultSaysWhoWonWithBothPilesCounts) {
    Giocatore g[2]{};
    std::strcpy(g[0].nome, "Anna");
    const struct {
        std::int16_t nostro;
        std::int16_t suo;
        const char* frase;
    } casi[] = {
        {20, 16,
         "The winner is Anna. Il vostro mazzetto: 9 di cuori in cima, 20 carte, il mazzetto del "
         "computer: 9 di cuori in cima, 16 carte."},
        {16, 20,
         "The winner is Computer. Il vostro mazzetto: 9 di cuori in cima, 16 carte, il mazzetto "
         "del computer: 9 di cuori in cima, 20 carte."},
        {18, 18,
         "La partita e' finita in parita'... Il vostro mazzetto: 9 di cuori in cima, 18 carte, "
         "il mazzetto del computer: 9 di cuori in cima, 18 carte."},
    };
    // Both piles show the same top card, so nothing but the counts can decide the winner: 20 to
    // 16, 16 to 20, and 18 each for a draw.
    for (const auto& c : casi) {
        g[0].mazzetto = {{9, 3}, c.nostro};
        g[1].mazzetto = {{9, 3}, c.suo};
        EXPECT_EQ(std::string(testo(fraseRisultato(g))), c.frase);
    }
    EXPECT_EQ(std::string(testo(fraseTesto(invitoRisultato))), std::string(invitoRisultato) + ".")
        << "the result is said once, before its question";
    g[0].nome[0] = '\0';
    g[0].mazzetto = {{9, 3}, 20};
    // Sixteen characters reach the first letter of the piles' sentence, which shows the stop right
    // after "is" with no space left for the missing name.
    EXPECT_EQ(std::string(testo(fraseRisultato(g))).substr(0, 16), "The winner is. I")
        << "an empty name says none";
}

TEST(Frasi, TypedCharactersAreSaidAsTyped) {
    EXPECT_EQ(std::string(testo(fraseCarattere('a'))), "a");
    EXPECT_EQ(std::string(testo(fraseCarattere('W'))), "W");
    // A space would be silent if passed on as it is, so it gets a word; control characters give an
    // empty sentence instead.
    EXPECT_EQ(std::string(testo(fraseCarattere(' '))), "spazio");
    EXPECT_EQ(std::string(testo(fraseCarattere('\0'))), "") << "the 0 before a key's code";
    EXPECT_EQ(std::string(testo(fraseCarattere('\x01'))), "");
    EXPECT_EQ(std::string(testo(fraseCarattere('\x8A'))), "\x8A") << "code page 437's e grave";
    EXPECT_EQ(std::string(testo(fraseScelta('2'))), "Scelta: 2.");
    EXPECT_EQ(std::string(testo(fraseScelta(27))), "Scelta: Esc.");
}

TEST(Frasi, EachScreenIsSaidWithEveryTextItDraws) {
    // Said as drawn, up to a question's arrow or an exclamation, which the voice says as a stop.
    const auto contiene = [](const std::string& frase, const char* testo) {
        std::string_view t = testo;
        // When the arrow is not found, find gives npos and substr keeps the whole text, so rows
        // without one are looked for in full. The same holds for the exclamation marks below.
        t = t.substr(0, t.find(" ->"));
        t = t.substr(0, t.find("!!!"));
        return frase.find(t) != std::string::npos;
    };
    const std::string introduzione = std::string(testo(fraseIntroduzione()));
    EXPECT_EQ(introduzione, std::string(titoloGioco) + ". " + domandaNome);
    const std::string menu = std::string(testo(fraseMenu()));
    for (const char* riga : righeMenu) {
        EXPECT_TRUE(contiene(menu, riga)) << riga;
    }
    // The first 33 characters end at "Cambia", which fixes the title, the heading and the first
    // option in that order; the loop above finds rows in any order.
    EXPECT_EQ(menu.substr(0, 33), "Il Tarpolino. Opzioni: 1 - Cambia");
    EXPECT_NE(menu.find("3 - Gioca. Esc - Esci"), std::string::npos) << "!!! ends a sentence";
    const std::string regole = std::string(testo(fraseRegole()));
    for (const char* riga : righeRegole) {
        EXPECT_TRUE(contiene(regole, riga)) << riga;
    }
    EXPECT_TRUE(contiene(regole, titoloRegole));
    // The invitation closes the rules exactly as it is written, with no stop added, unlike the one
    // after the result.
    EXPECT_TRUE(regole.ends_with(invitoRegole));
    // These are written out here and not taken from the drawn rows, so the spoken rules must name
    // each review key even if the screen's table changes.
    for (const char* tasti : {"maiuscole M, T o L", "4 le vostre carte", "5 il tavolo",
                              "6 i due mazzetti", "7 il mazzo", "8 le ultime mosse", "9 tutto",
                              "virgola e punto", "0 ripete la domanda", "Ctrl"}) {
        EXPECT_TRUE(contiene(regole, tasti)) << "the spoken rules name " << tasti;
    }
    EXPECT_EQ(std::string(testo(fraseFine())),
              "Il Tarpolino. Grazie per aver utilizzato Il Tarpolino. Programmed by: "
              "Ideas, Graphic, Code, Test. Premi un tasto per terminare il "
              "programma...");
}

} // namespace
