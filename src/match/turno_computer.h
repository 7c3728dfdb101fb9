// The computer's turn, drawn beside the human's; its choice is the rules' (rules/computer.h).
#pragma once

#include "rules/gioco.h"

// Draws the turn, waits 2500 ms, plays the chosen move and reports it.
void mossaComputer(Gioco& g);
