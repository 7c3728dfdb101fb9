// The intro screen, which reads the human's name into Giocatore.nome.
#pragma once

// Clears the screen, shows the title and reads the name.
void introduzione(char* nome);
// Reads up to 12 characters into the 13 cells of nome, always zero-terminated; Esc leaves the
// program through the farewell screen.
void intrNome(char* nome);
