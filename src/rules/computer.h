// The computer's turn.
#pragma once

#include "rules/gioco.h"

void mossaComputer(Gioco& g);
