// Places of the screen that a tap or a click answers with a key, for the question being asked:
// a port with a pointer turns a tap there into the key, so that what a finger aims at is where
// the program drew it.
#pragma once

#include <span>

struct TapArea {
    int x;
    int y;
    int w;
    int h;
    // The key code the tap types.
    int key;
};

// From now on a tap in one of `areas` types its key, and a tap elsewhere none; an empty list
// takes them all away.
void setTapAreas(std::span<const TapArea> areas);
