// The window tests' fixed scene: every colour, lines in all directions, clipped rows and the
// fonts, drawn through the graphics calls.
#pragma once

void drawScene();
