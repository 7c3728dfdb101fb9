// The rules screen.
#pragma once

// Shows the rules and returns after any key.
void regole();
