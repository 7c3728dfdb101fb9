// What each question offers a port that shows keys and words beside the picture: its keys named
// by what they do there, the places of the picture that answer it, and the words of the band.
#include "display/tasti.h"
#include "match/risultato.h"
#include "match/turno.h"
#include "screens/menu.h"
#include "screens/regole.h"
#include "support/headless.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
using Offerti = std::vector<std::pair<int, std::string>>;

// What was offered at each frame shown, that is at each wait for a key.
struct Domanda {
    Offerti tasti;
    std::vector<TapArea> aree;
    std::vector<HeadlessBackend::Shown> parole;
};

class Risposte : public HeadlessTest {
  protected:
    std::vector<Domanda> domande;
    void SetUp() override {
        HeadlessTest::SetUp();
        backend.onPresent = [this](const Framebuffer& f) {
            frames.push_back(f);
            Domanda d{{}, backend.tapAreas(), backend.captions()};
            for (const auto& k : backend.offeredKeys()) {
                d.tasti.emplace_back(k.key, k.label);
            }
            domande.push_back(d);
        };
    }
    // Once the program has its answer it offers nothing.
    void nienteDopo() {
        EXPECT_TRUE(backend.offeredKeys().empty());
        EXPECT_TRUE(backend.tapAreas().empty());
    }
};

bool dentro(const TapArea& a, int x, int y) {
    return x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
}

Carta c(int valore, int seme) {
    return Carta{static_cast<std::int16_t>(valore), static_cast<std::int16_t>(seme)};
}
} // namespace

TEST_F(Risposte, TheMenuOffersItsOptionsAndEachLineOnThePictureIsItsKey) {
    char nome[13] = "Tarpo";
    backend.type("3");
    ASSERT_EQ(menu(nome), '3');
    ASSERT_EQ(domande.size(), 1u);
    const Domanda& d = domande[0];
    EXPECT_EQ(d.tasti, (Offerti{{'1', "1 Cambia il nome"},
                                {'2', "2 Regole"},
                                {'3', "3 Gioca"},
                                {tastoEsc, "Esc Esci"}}));
    ASSERT_EQ(d.aree.size(), 4u);
    // Every pixel of an option's line (rows 180 to 315, the heading above and the question below
    // left out) lies in the place of that line's key, and no place overlaps another.
    const Framebuffer& f = frames[0];
    for (int y = 170; y < 330; ++y) {
        for (int x = 0; x < Framebuffer::width; ++x) {
            int n = 0;
            int key = 0;
            for (const TapArea& a : d.aree) {
                if (dentro(a, x, y)) {
                    ++n;
                    key = a.key;
                }
            }
            ASSERT_LE(n, 1) << x << "," << y;
            if (f.at(x, y) != 0 && x > 2 && x < 636) {
                ASSERT_EQ(n, 1) << "a drawn pixel outside every line's place at " << x << "," << y;
                EXPECT_EQ(key, d.tasti[static_cast<std::size_t>((y - 170) / 40)].first)
                    << x << "," << y;
            }
        }
    }
    ASSERT_FALSE(d.parole.empty());
    EXPECT_EQ(d.parole.back().line, "Scelta -> ");
    EXPECT_EQ(d.parole.back().kind, Caption::question);
    nienteDopo();
}

TEST_F(Risposte, TheTurnOffersTheCardsByNameThenTheMovesAndShowsARefusalUntilAnswered) {
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Anna");
    g.giocatore[0].carte = {{c(6, 4), c(2, 3), c(9, 6)}, 3};
    g.giocatore[1].carte = {{c(1, 4), c(1, 5), c(1, 6)}, 3};
    g.giocatore[0].mazzetto = {cartaVuota, 0};
    g.giocatore[1].mazzetto = {cartaVuota, 0};
    g.tavolo.carta[0] = c(7, 3);
    g.tavolo.n = 1;
    // T with a 6 takes nothing from a table holding a 7: refused, then 2 left on the table.
    backend.type("1T2L");
    mossaGiocatore(g);
    ASSERT_EQ(domande.size(), 4u);
    const Offerti carte = {{'1', "1 \u00b7 6 di quadri"},
                           {'2', "2 \u00b7 2 di cuori"},
                           {'3', "3 \u00b7 9 di picche"},
                           {tastoEsc, "Esc Esci"}};
    const Offerti mosse = {{'M', "M Ruba il mazzetto"},
                           {'T', "T Prendi dal tavolo"},
                           {'L', "L Lascia sul tavolo"},
                           {tastoEsc, "Esc Esci"}};
    for (std::size_t i = 0; i < domande.size(); ++i) {
        EXPECT_EQ(domande[i].tasti, i % 2 == 0 ? carte : mosse) << i;
    }
    // The band: the question waiting last, the refusal among what it shows when the card is
    // asked again, and the answered move's report alone at the end.
    const auto ultima = [&](std::size_t i) { return domande[i].parole.back(); };
    EXPECT_EQ(ultima(0).line, "Carta -> ");
    EXPECT_EQ(ultima(1).line,
              "1 \u00b7 6 di quadri\nMossa: M - ruba mazzetto  T - prendi tavolo  L - lascia "
              "tavolo -> ");
    EXPECT_EQ(ultima(1).kind, Caption::question);
    const auto& dopo = domande[2].parole;
    ASSERT_GE(dopo.size(), 2u);
    EXPECT_EQ(dopo[dopo.size() - 2].kind, Caption::refusal);
    EXPECT_EQ(dopo[dopo.size() - 2].line.rfind("Mossa rifiutata", 0), 0u) << dopo[0].line;
    ASSERT_EQ(backend.captions().size(), 1u);
    EXPECT_EQ(backend.captions()[0].line, "Anna ha lasciato una carta sul tavolo.");
    EXPECT_EQ(backend.captions()[0].kind, Caption::report);
    nienteDopo();
}

TEST_F(Risposte, APremiUnTastoScreenIsOneKeyAndATapAnywhere) {
    struct Caso {
        const char* nome;
        std::function<void()> mostra;
        Offerti tasti;
    };
    Giocatore g[2]{};
    std::strcpy(g[0].nome, "Anna");
    std::strcpy(g[1].nome, "Computer");
    g[0].mazzetto = {c(3, 3), 20};
    g[1].mazzetto = {c(4, 3), 16};
    for (const Caso& k : {Caso{"rules", [] { regole(); }, {{tastoInvio, "Continua"}}},
                          Caso{"result",
                               [&] { vincitore(g); },
                               {{tastoInvio, "Nuova partita"}, {tastoEsc, "Esci"}}}}) {
        SCOPED_TRACE(k.nome);
        domande.clear();
        backend.type("x");
        k.mostra();
        ASSERT_FALSE(domande.empty());
        const Domanda& d = domande.back();
        EXPECT_EQ(d.tasti, k.tasti);
        ASSERT_EQ(d.aree.size(), 1u);
        EXPECT_EQ(d.aree[0].x, 0);
        EXPECT_EQ(d.aree[0].y, 0);
        EXPECT_EQ(d.aree[0].w, 640);
        EXPECT_EQ(d.aree[0].h, 480);
        EXPECT_EQ(d.aree[0].key, tastoInvio);
        EXPECT_EQ(d.parole.back().kind, Caption::question);
        EXPECT_EQ(d.parole.back().line.find("Premi "), 0u) << d.parole.back().line;
        nienteDopo();
    }
}
