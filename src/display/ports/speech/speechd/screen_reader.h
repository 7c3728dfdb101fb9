// Whether the desktop's screen reader runs, as GTK and Qt learn it: AT-SPI's ScreenReaderEnabled
// property on the session bus.
#pragma once

// Blocks for up to `timeoutMs` waiting for the answer (a few ms on a desktop); false without a
// session bus, without AT-SPI, or with no answer in time, however the bus stalls. Never starts a
// bus. Called from one thread only.
bool screenReaderRuns(int timeoutMs);
