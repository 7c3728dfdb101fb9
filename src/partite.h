// The program: graphics, the name, then one match after another until the player leaves.
#pragma once

#include "rules/gioco.h"

[[noreturn]] void partite(Gioco& g);
