// The two text screens: the rules and the farewell, the program's only normal way out.
#pragma once

// Shows the rules and returns after any key.
void regole();
// Thanks the player, waits for any key and ends the program with status 0.
[[noreturn]] void fine();
