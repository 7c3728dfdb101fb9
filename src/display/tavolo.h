// The whole table screen and its pieces.
#pragma once

#include "rules/gioco.h"

void disegnaTavolo(Gioco g);
void disegnaMazzo();
void disegnaMazzetto(Mazzetto m);
void disegnaMazzetto2(Mazzetto m);
void disegnaPc(std::int16_t n);
