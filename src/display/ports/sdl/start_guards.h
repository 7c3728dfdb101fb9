// What the program settles before SDL starts, for the libraries SDL loads: a stack they can run
// on, no disk cache of Mesa's, and SDL kept off a session bus that does not answer or that it
// has too few file descriptors for.
#pragma once

#include <string>

// False, with the reason, where the libraries cannot run on the stack the user's limit allows.
bool prepareForSdl(std::string& error);

// How many file descriptors the process can still open, counted up to `upTo`; `why` is the
// system's reason where fewer than that are left.
struct FreeDescriptors {
    int count;
    int why;
};
FreeDescriptors freeDescriptors(int upTo);
