// The farewell screen, the program's only normal way out.
#pragma once

// Thanks the player, waits for any key and ends the program with status 0.
[[noreturn]] void fine();
