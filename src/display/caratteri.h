// The stroked fonts fitted to the game's texts.
#pragma once

// Each size of the stroked fonts that the game draws scaled to fit the narrowest place it is
// drawn in; for the whole run, before anything is drawn.
void impostaCaratteri();
