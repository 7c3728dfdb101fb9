#include "display/carte.h"

#include "display/bgi/graphics.h"
#include "display/bgi/tap_areas.h"

#include <array>

namespace {
constexpr FormatoCarta grande{50, 70, 21, 25, 35, 1, 2};
constexpr FormatoCarta piccola{35, 50, 13, 15, 25, 1, 2};
// The human's hand: card i's face at (xCartaInMano(i), yCartaInMano), its "n:" label above it.
constexpr int yCartaInMano = 220;
constexpr int yEtichettaInMano = 210;
constexpr int xCartaInMano(int i) {
    return 60 + 60 * i;
}

// Hearts and diamonds light red, clubs and spades black.
int coloreSeme(Carta c) {
    return c.seme <= 4 ? 12 : 0;
}

// Where the table's cards go. Up to 22 cards: rows of 11, 47 apart from x 120, the first row
// at y 60 and the second at y 120. Beyond 22 the same two rows hold half each (the first the
// extra one) closer together: the step is 470 / (cards in the first row - 1), so the first row
// still ends by x 625, and the second row uses the same step, so the cards stand in columns.
// A later card covers the earlier one from its x + step - 1 on, and the ink of a card's labels
// reaches x + 24 (the "0" of a 10), so the step is never below 26. Only rows of 20 (39 or 40
// cards, which would need a whole match without one capture) cannot fit that from x 120:
// they start further left, still clear of the deck.
struct Disposizione {
    int perRiga;
    int passo;
    int x0;
};

Disposizione disposizione(int n) {
    constexpr int fine = 625 - 35; // x of a row's last card at the latest
    if (n <= 22) {
        return {11, 47, 120};
    }
    const int perRiga = (n + 1) / 2;
    int passo = (fine - 120) / (perRiga - 1);
    passo = passo > 47 ? 47 : passo < 26 ? 26 : passo;
    const int x0 = fine - (perRiga - 1) * passo;
    return {perRiga, passo, x0 < 120 ? x0 : 120};
}
} // namespace

void disegnaCartaFormato(Carta c, int x, int y, const FormatoCarta& f) {
    setcolor(15);
    int testox = x + f.dx;
    const int testox2 = testox;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, f.dimensione);
    const char seme[2] = {static_cast<char>(c.seme), '\0'};
    char valore[3] = {' ', static_cast<char>('0' + c.valore), '\0'};
    if (c.valore == 10) {
        valore[0] = '1';
        valore[1] = '0';
        // "10" starts 3 pixels left of the suit glyph, so both digits straddle the middle.
        testox += 4 * f.dimensione;
    }
    for (int row = y; row < y + f.h; ++row) {
        line(x, row, x + f.w, row);
    }
    setcolor(coloreSeme(c));
    for (int i = 0; i < f.bordo; ++i) {
        rectangle(x - i, y - i, x + f.w - i, y + f.h - i);
    }
    outtextxy(testox - 7 * f.dimensione, y + f.h1, valore);
    outtextxy(testox2, y + f.h2, seme);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

void disegnaCarta(Carta c, std::int16_t xx1, std::int16_t yy1) {
    disegnaCartaFormato(c, xx1, yy1, grande);
}

void disegnaCartaTavolo(Carta c, std::int16_t xx1, std::int16_t yy1) {
    disegnaCartaFormato(c, xx1, yy1, piccola);
}

void disegnaCarte(CarteInMano c, const char* nome) {
    settextstyle(TRIPLEX_SCR_FONT, HORIZ_DIR, 3);
    setcolor(15);
    outtextxy(60, 170, nome);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (int i = 0; i < c.n; ++i) {
        setcolor(15);
        const char sopra[3] = {static_cast<char>('1' + i), ':', '\0'};
        outtextxy(xCartaInMano(i) + grande.dx, yEtichettaInMano, sopra);
        disegnaCarta(c.carta[i], static_cast<std::int16_t>(xCartaInMano(i)), yCartaInMano);
    }
}

void toccoCarte(std::int16_t n) {
    std::array<TapArea, 3> aree{};
    for (int i = 0; i < n; ++i) {
        // From a little above the label to the face's lower edge, the outline (drawn towards the
        // upper left) included.
        constexpr int sopra = yEtichettaInMano - 5;
        const int sinistra = xCartaInMano(i) - (grande.bordo - 1);
        aree[i] = {sinistra, sopra, xCartaInMano(i) + grande.w + 1 - sinistra,
                   yCartaInMano + grande.h + 1 - sopra, '1' + i};
    }
    setTapAreas(std::span<const TapArea>(aree.data(), static_cast<std::size_t>(n)));
}

void disegnaCarteTavolo(CarteSulTavolo t) {
    const Disposizione d = disposizione(t.n);
    for (int i = 0; i < t.n; ++i) {
        const int riga = i < d.perRiga ? 0 : 1;
        const int colonna = i - riga * d.perRiga;
        disegnaCartaTavolo(t.carta[i], static_cast<std::int16_t>(d.x0 + colonna * d.passo),
                           static_cast<std::int16_t>(60 + 60 * riga));
    }
}
