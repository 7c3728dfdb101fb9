#include "display/carte.h"
#include "support/carte.h"
#include "support/headless.h"

#include <algorithm>
#include <bit>
#include <string>

namespace {
std::uint8_t inchiostro(Carta c) {
    return c.seme <= 4 ? 12 : 0;
}

std::string etichetta(Carta c) {
    return c.valore == 10 ? "10" : std::string{' ', static_cast<char>('0' + c.valore)};
}

int pixelDelTesto(const std::string& text) {
    int n = 0;
    for (unsigned char ch : text) {
        for (int r = 0; r < 8; ++r) {
            n += std::popcount(bitmapGlyphRow(ch, r));
        }
    }
    return n;
}

// The two sizes: the face's width and height and where the labels start, from the card's x, y.
struct Formato {
    const char* nome;
    void (*disegna)(Carta, std::int16_t, std::int16_t);
    int x, y, w, h;
    int valoreDx, dieciDx, valoreDy, semeDx, semeDy;
};
const Formato formati[] = {
    {"large", disegnaCarta, 70, 320, 50, 70, 14, 18, 25, 21, 35},
    {"small", disegnaCartaTavolo, 120, 60, 35, 50, 6, 10, 15, 13, 25},
};

// Where the table's slot i stands with n cards. Up to 22: rows of 11, 47 apart from x 120.
// Beyond: the first row holds the extra card, both rows share the step that ends the first row
// by x 625 but never closer than 26, and a row of 20 starts early enough to keep that step.
struct Posto {
    int x, y;
};
Posto posto(int n, int i) {
    if (n <= 22) {
        return {120 + 47 * (i % 11), i < 11 ? 60 : 120};
    }
    const int perRiga = (n + 1) / 2;
    const int passo = std::clamp(470 / (perRiga - 1), 26, 47);
    const int x0 = std::min(120, 590 - (perRiga - 1) * passo);
    return {x0 + passo * (i % perRiga), i < perRiga ? 60 : 120};
}

CarteSulTavolo tavolo(int n, Carta (*carta)(int)) {
    CarteSulTavolo t{};
    t.n = static_cast<std::int16_t>(n);
    for (int i = 0; i < n; ++i) {
        t.carta[i] = carta(i);
    }
    return t;
}
} // namespace

class Carte : public HeadlessTest {
  protected:
    // Both outlines of a card at (x, y) are wholly in `colour`.
    static bool contorni(int x, int y, int w, int h, std::uint8_t colour) {
        for (int d : {0, -1}) {
            const int l = x + d, t = y + d, r = x + w + d, b = y + h + d;
            if (!filled(l, t, r, t, colour) || !filled(l, b, r, b, colour) ||
                !filled(l, t, l, b, colour) || !filled(r, t, r, b, colour)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(Carte, ACardCoversItsBoxButTwoCorners) {
    for (const Formato& f : formati) {
        SCOPED_TRACE(f.nome);
        paint(4);
        f.disegna({7, 6}, static_cast<std::int16_t>(f.x), static_cast<std::int16_t>(f.y));
        const int l = f.x - 1, t = f.y - 1, r = f.x + f.w, b = f.y + f.h;
        EXPECT_EQ(count(l, t, r, b, 4), 2);
        EXPECT_EQ(px(r, t), 4);
        EXPECT_EQ(px(l, b), 4);
        EXPECT_EQ(count(0, 0, 639, 479, 4), 640 * 480 - area(l, t, r, b) + 2)
            << "nothing outside the box";
    }
    EXPECT_EQ(formati[0].x - 1, 69); // the large card at (70, 320): x 69 to 120, y 319 to 390
    EXPECT_EQ(formati[0].x + formati[0].w, 120);
    EXPECT_EQ(formati[0].y + formati[0].h, 390);
}

// Outline, value and suit glyph share the suit's colour; a single digit stands behind a blank
// that sets no pixels, "10" starts 3 pixels left of the suit glyph; the rest of the face is white.
TEST_F(Carte, FaceLabelsAndColoursFollowTheCard) {
    const Carta carte[] = {{1, 3}, {7, 4}, {10, 5}, {9, 6}, {10, 3}, {4, 5}};
    for (const Formato& f : formati) {
        for (Carta c : carte) {
            SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(c.valore) + "/" +
                         std::to_string(c.seme));
            paint(2);
            settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 3);
            f.disegna(c, static_cast<std::int16_t>(f.x), static_cast<std::int16_t>(f.y));
            const std::uint8_t ink = inchiostro(c);
            const std::string valore = etichetta(c);
            const char seme[2] = {static_cast<char>(c.seme), '\0'};
            EXPECT_TRUE(contorni(f.x, f.y, f.w, f.h, ink));
            const int vx = f.x + (c.valore == 10 ? f.dieciDx : f.valoreDx);
            EXPECT_TRUE(showsBitmapText(vx, f.y + f.valoreDy, 1, valore.c_str(), ink));
            EXPECT_TRUE(showsBitmapText(f.x + f.semeDx, f.y + f.semeDy, 1, seme, ink));
            const int inside = area(f.x + 1, f.y + 1, f.x + f.w - 2, f.y + f.h - 2);
            const int labels = pixelDelTesto(valore) + pixelDelTesto(seme);
            EXPECT_EQ(count(f.x + 1, f.y + 1, f.x + f.w - 2, f.y + f.h - 2, ink), labels);
            EXPECT_EQ(count(f.x + 1, f.y + 1, f.x + f.w - 2, f.y + f.h - 2, 15), inside - labels);
            EXPECT_TRUE(style(ink, DEFAULT_FONT, 1));
        }
    }
}

TEST_F(Carte, TheHandShowsItsSlotLabelsAndCards) {
    const CarteInMano piena{{{3, 3}, {10, 5}, {6, 4}}, 3};
    for (int n = 0; n <= 3; ++n) {
        SCOPED_TRACE(n);
        CarteInMano mano = piena;
        mano.n = static_cast<std::int16_t>(n);
        paint(2);
        setcolor(4);
        settextstyle(SIMPLEX_FONT, HORIZ_DIR, 1);
        disegnaCarte(mano, "");
        for (int i = 0; i < 3; ++i) {
            const int x = 60 + 60 * i;
            const char sopra[3] = {static_cast<char>('1' + i), ':', '\0'};
            if (i < n) {
                EXPECT_TRUE(showsBitmapText(81 + 60 * i, 210, 1, sopra, 15)) << "slot " << i;
                EXPECT_TRUE(contorni(x, 220, 50, 70, inchiostro(mano.carta[i])));
            } else {
                EXPECT_TRUE(filled(81 + 60 * i, 210, 96 + 60 * i, 217, 2)) << "slot " << i;
                EXPECT_TRUE(filled(x - 1, 219, x + 50, 290, 2)) << "slot " << i;
            }
        }
        EXPECT_TRUE(style(n == 0 ? 15 : inchiostro(mano.carta[n - 1]), DEFAULT_FONT, 1));
    }
}

TEST_F(Carte, AnEmptyHandDrawsOnlyTheNameInWhite) {
    paint(2);
    disegnaCarte(CarteInMano{{}, 0}, "Giulia");
    EXPECT_GT(count(60, 170, 300, 209, 15), 0) << "needs the stroked fonts";
    EXPECT_EQ(count(0, 0, 639, 479, 2) + count(0, 0, 639, 479, 15), 640 * 480);
    EXPECT_TRUE(filled(0, 0, 639, 169, 2));
    EXPECT_TRUE(filled(0, 210, 639, 479, 2)) << "no labels, no cards";
    EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
}

TEST_F(Carte, AnEmptyTableDrawsNothingAndChangesNothing) {
    paint(2);
    setcolor(4);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    disegnaCarteTavolo(CarteSulTavolo{});
    EXPECT_TRUE(filled(0, 0, 639, 479, 2));
    EXPECT_TRUE(style(4, TRIPLEX_FONT, 2));
}

// 11 is one row; 12 puts its twelfth card alone at (120, 120); 22 fills both rows. At full
// spacing the pictures do not touch, so each box is whole and nothing else is drawn.
TEST_F(Carte, TablesUpTo22CardsUseTwoRowsOfEleven) {
    for (int n : {1, 11, 12, 22}) {
        SCOPED_TRACE(n);
        paint(2);
        const CarteSulTavolo t = tavolo(n, cartaOrdinata);
        disegnaCarteTavolo(t);
        for (int i = 0; i < n; ++i) {
            const Posto p = posto(n, i);
            EXPECT_EQ(count(p.x - 1, p.y - 1, p.x + 35, p.y + 50, 2), 2) << "slot " << i;
            EXPECT_TRUE(contorni(p.x, p.y, 35, 50, inchiostro(t.carta[i]))) << "slot " << i;
            const Carta c = t.carta[i];
            EXPECT_TRUE(showsBitmapText(p.x + (c.valore == 10 ? 10 : 6), p.y + 15, 1,
                                        etichetta(c).c_str(), inchiostro(c)))
                << "slot " << i;
        }
        EXPECT_EQ(count(0, 0, 639, 479, 2), 640 * 480 - n * (37 * 52 - 2));
        EXPECT_TRUE(style(inchiostro(t.carta[n - 1]), DEFAULT_FONT, 1));
    }
    EXPECT_EQ(posto(22, 10).x + 35, 625);
    EXPECT_EQ(posto(12, 11).x, 120);
    EXPECT_EQ(posto(12, 11).y, 120);
}

// Beyond 22 the cards overlap, later ones over earlier ones; every value label and suit glyph
// keeps all its ink, even with a 10 (the widest label) in every slot, and the rows stay clear
// of the deck, the names and the right border.
TEST_F(Carte, CrowdedTablesKeepEveryLabelVisible) {
    const auto dieci = +[](int k) { return Carta{10, static_cast<std::int16_t>(k % 4 + 3)}; };
    for (auto carta : {cartaOrdinata, +dieci}) {
        for (int n = 23; n <= maxCarteTavolo; ++n) {
            SCOPED_TRACE(n);
            paint(2);
            const CarteSulTavolo t = tavolo(n, carta);
            disegnaCarteTavolo(t);
            for (int i = 0; i < n; ++i) {
                const Posto p = posto(n, i);
                const Carta c = t.carta[i];
                const char seme[2] = {static_cast<char>(c.seme), '\0'};
                EXPECT_TRUE(showsBitmapText(p.x + (c.valore == 10 ? 10 : 6), p.y + 15, 1,
                                            etichetta(c).c_str(), inchiostro(c), false))
                    << "value of slot " << i;
                EXPECT_TRUE(showsBitmapText(p.x + 13, p.y + 25, 1, seme, inchiostro(c), false))
                    << "suit of slot " << i;
            }
            const int left = n <= 38 ? 119 : 91;
            EXPECT_TRUE(filled(0, 0, 639, 58, 2));
            EXPECT_TRUE(filled(0, 171, 639, 479, 2));
            EXPECT_TRUE(filled(0, 59, left - 1, 170, 2));
            EXPECT_TRUE(filled(626, 59, 639, 170, 2));
            EXPECT_TRUE(filled(left, 111, 625, 118, 2)) << "the two rows stay apart";
        }
    }
}
