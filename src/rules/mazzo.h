// Building, shuffling and dealing the deck.
#pragma once

#include "rules/gioco.h"

void inizializza(Gioco& m);
// Seeds the generator from the clock, then shuffles.
void mischiaMazzo(Mazzo& m);
// The same shuffle from a known seed.
void mischiaMazzo(Mazzo& m, unsigned seme);
void distribuisciTavolo(CarteSulTavolo& t, Mazzo& m);
void distribuisciCarte(Giocatore& g, Mazzo& m);
