// The C library's clock in the programs that link fixed_clock.cpp: it stands still at the second
// set here, so the shuffle, seeded from it, deals the same cards on every run.
#pragma once

#include <ctime>

void setClock(std::time_t seconds);
