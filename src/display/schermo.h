// Graphics start-up and the drawing helpers every screen shares. Each leaves colour 15 current
// (and font 0 at size 1 where it changes the font).
#pragma once

#include <cstdint>

// Returns only with graphics running; otherwise prints the error and ends with status 1.
void inizializzaGrafica();
// Rows 0 to tot - 1 black, then the white two-pixel border.
void cancellaSchermo(std::int16_t tot);
// The yellow "Il Tarpolino" banner.
void titolo();
// n rows from y1 black, between x 2 and 635.
void cancellaStory(std::int16_t y1, std::int16_t n);
// The prompt band, rows 405 to 434, black.
void pulisciMosse();
// A yellow frame around the human's card in slot n (0-2).
void illuminaCarta(std::int16_t n);
// All three frame places green again.
void togliIlluminazione();
// The name drawn in yellow at (x, 170).
void illuminaNome(const char* nome, std::int16_t x);
