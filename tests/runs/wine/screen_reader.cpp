// Sets Windows' screen-reader flag as a screen reader does while it runs, kept in the user's
// settings so that programs started later read it, and prints the flag as read back.
//   screen_reader on|off
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
        std::fputs("usage: screen_reader on|off\n", stderr);
        return 2;
    }
    const BOOL on = std::strcmp(argv[1], "on") == 0;
    if (!SystemParametersInfoW(SPI_SETSCREENREADER, on, nullptr,
                               SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) {
        std::fprintf(stderr, "the flag cannot be set, error %lu\n", GetLastError());
        return 1;
    }
    BOOL runs = FALSE;
    SystemParametersInfoW(SPI_GETSCREENREADER, 0, &runs, 0);
    std::printf("%s\n", runs ? "on" : "off");
    return 0;
}
