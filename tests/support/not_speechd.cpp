// A library of libspeechd's name and calls that is not libspeechd, for the speech test: built
// with NOT_SPEECHD_DATA its spd_open is data, otherwise its spd_say crashes. The game must load
// neither's calls.
#include <csignal>

extern "C" {
#ifdef NOT_SPEECHD_DATA
char spd_open[64] = {};
#else
void* spd_open(const char*, const char*, const char*, int) {
    static int connection;
    return &connection;
}
#endif
void spd_close(void*) {}
int spd_set_language(void*, const char*) {
    return 0;
}
int spd_say(void*, int, const char*) {
    std::raise(SIGSEGV);
    return 0;
}
int spd_cancel(void*) {
    return 0;
}
}
