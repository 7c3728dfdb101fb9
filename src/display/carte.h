// Face-up card pictures: large and small cards, the human's hand, the table's rows.
#pragma once

#include "rules/gioco.h"

// A card face's geometry: w wide and h tall from its corner, the label column at x + dx, the
// value label h1 and the suit glyph h2 below the top, the labels `dimensione` times the 8 x 8
// font's size and the outline `bordo` pixels thick, towards the upper left. The game's two card
// sizes are two of these; the icons are drawn with others.
struct FormatoCarta {
    int w;
    int h;
    int dx;
    int h1;
    int h2;
    int dimensione;
    int bordo;
};

void disegnaCartaFormato(Carta c, int x, int y, const FormatoCarta& f);
void disegnaCarta(Carta c, std::int16_t xx1, std::int16_t yy1);
void disegnaCartaTavolo(Carta c, std::int16_t xx1, std::int16_t yy1);
void disegnaCarte(CarteInMano c, const char* nome);
// The human's first n cards answer a tap with their digit ("1" to "3"), on the face and its
// label; n = 0 takes that away.
void toccoCarte(std::int16_t n);
void disegnaCarteTavolo(CarteSulTavolo t);
