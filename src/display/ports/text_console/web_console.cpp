#include "display/bgi/backend.h"

#include <cstdio>

// The page shows what the program prints; it has no signals or pipes to guard against.
void openTextConsole() {}
void closeTextConsole() {}

// A page has no text console to read a key from: what was printed is shown, and the program
// goes on at once.
int textConsoleKey() {
    std::fflush(stdout);
    return 0;
}
