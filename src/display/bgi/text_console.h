// The text console the program falls back on when graphics cannot start; each platform has its
// own.
#pragma once

// Called by initgraph when it fails, before the program writes its message to standard output.
void openTextConsole();
// Called by initgraph when graphics start: a console that an earlier failure opened is given up.
void closeTextConsole();
// One key from the text console, without echo; 0 at once when there is none to be had.
int textConsoleKey();
