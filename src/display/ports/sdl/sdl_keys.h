// How SDL's keyboard events become the key codes getch() returns, as on a PC keyboard.
#pragma once

#include "display/bgi/backend.h"

#include <SDL.h>

// Characters come from text events, so the keyboard layout (shift, AltGr, dead keys) is the
// system's; key presses give only what types no character. One translator per window, since an
// Alt+letter press is followed by a text event of its own letter that must not count twice.
class SdlKeyTranslator {
  public:
    // Enter 13, Esc 27, Backspace 8, Tab 9, Ctrl+letter 1-26; function, cursor and editing keys
    // and Alt+letter as 0 and the PC scan code. Everything else gives nothing here.
    void keyDown(const SDL_Keysym& key, KeyQueue& keys);
    // Each character of the UTF-8 text as its code page 437 code; characters that code page
    // lacks, and control characters (already given by keyDown), give nothing.
    void text(const char* utf8, KeyQueue& keys);

  private:
    bool dropLetterText_ = false;
    char droppedLetter_ = 0;
};

// The window's own chord of the press (keymap.h), or none.
WindowChord windowChordOf(const SDL_Keysym& key);
