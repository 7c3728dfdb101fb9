// The wait of a "Premi un tasto" screen, where any key answers.
#pragma once

#include "display/bgi/offered_keys.h"

#include <span>

// Offers `tasti` (the first for any key) and makes the whole picture a tap for the first, until a
// key comes; returns it, as getch() does.
int aspettaUnTasto(std::span<const OfferedKey> tasti);
