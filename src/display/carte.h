// Face-up card pictures: large and small cards, the human's hand, the table's rows.
#pragma once

#include "rules/gioco.h"

void disegnaCarta(Carta c, std::int16_t xx1, std::int16_t yy1);
void disegnaCartaTavolo(Carta c, std::int16_t xx1, std::int16_t yy1);
void disegnaCarte(CarteInMano c, const char* nome);
void disegnaCarteTavolo(CarteSulTavolo t);
