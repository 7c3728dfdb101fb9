// The main menu.
#pragma once

#include <cstdint>

// Shows the options and returns the accepted key: '1' (after a new name has been read into
// nome), '2' (after the rules), '3' or Esc.
std::int16_t menu(char* nome);
