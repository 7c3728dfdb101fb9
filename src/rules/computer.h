// The computer's choice of move; its drawn turn is match/turno_computer.h.
#pragma once

#include "rules/gioco.h"
#include "rules/mosse.h"

// The computer's move for the game as it stands: a steal with the first hand card of the
// human's top value; else a capture with the first hand card that has a table match, taking
// the first such table card; else a leave of slot 0.
MossaScelta sceltaComputer(const Gioco& g);
