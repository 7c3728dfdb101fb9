// The human's turn.
#pragma once

#include "rules/gioco.h"

void mossaGiocatore(Gioco& g);
// dest = src1, one blank, src2; dest must hold both lengths plus two characters.
void copiaStringa(char* dest, const char* src1, const char* src2);
