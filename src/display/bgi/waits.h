// The waits: getch() for a key and delay() for a time, and the policy by which every wait shows
// the new frame and reaches its deadline.
#pragma once

// The next key code 0-255, without echo; a key without a character gives 0 and then its code.
// Before graphics are open it reads one key from the text console.
int getch();

// Returns `ms` milliseconds after the call; the screen is shown and keys are queued meanwhile.
// Straight after a delay that ended a ms or two late, `ms` after that one's deadline instead.
void delay(unsigned ms);
