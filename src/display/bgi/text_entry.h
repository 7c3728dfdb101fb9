// A line the player types (a name), told to the port beside what the program draws: a port with
// an on-screen keyboard brings it up for the line alone and shows the text typed, which on a
// small screen may be too small to read in the picture.
#pragma once

#include <string_view>

// The program reads a line now, and holds `typed` of it so far (code page 437).
void showTextEntry(std::string_view typed);
// The line is complete: the keys are single keys again.
void endTextEntry();
