// The intro screen, which reads the human's name into Giocatore.nome, and the main menu.
#pragma once

#include <cstdint>

// Clears the screen, shows the title and reads the name.
void introduzione(char* nome);
// Reads up to 12 characters into the 13 cells of nome, always zero-terminated; Esc leaves the
// program through the farewell screen.
void intrNome(char* nome);
// Shows the options and returns the accepted key: '1' (after a new name has been read into
// nome), '2' (after the rules), '3' or Esc.
std::int16_t menu(char* nome);
