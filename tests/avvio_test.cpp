// The real program started where no display can be opened.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
struct Uscita {
    std::string testo;
    int stato;
};

// Runs the program with `input` on its standard input and no display to draw on.
Uscita senzaDisplay(const std::string& input) {
    const std::string comando = "printf '" + input +
                                "' | env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 " +
                                TARPOLINO_BINARY + " 2>/dev/null";
    FILE* p = popen(comando.c_str(), "r");
    Uscita u{"", -1};
    if (p == nullptr) {
        return u;
    }
    char buf[256];
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, p)) > 0;) {
        u.testo.append(buf, got);
    }
    const int status = pclose(p);
    u.stato = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return u;
}
} // namespace

TEST(Avvio, WithoutADisplayPrintsTheErrorAndEndsWithStatus1) {
    // A key waiting on the console, and then none at all: neither may hang.
    for (const char* input : {"x", ""}) {
        const Uscita u = senzaDisplay(input);
        EXPECT_EQ(u.stato, 1) << "input '" << input << "'";
        // "Graphics error: " and the message on one line, then the prompt with no line end.
        const std::string testa = "Graphics error: ";
        const std::string coda = "\nPress any key to halt:";
        EXPECT_EQ(u.testo.rfind(testa, 0), 0u) << u.testo;
        EXPECT_TRUE(u.testo.ends_with(coda)) << u.testo;
        EXPECT_EQ(std::count(u.testo.begin(), u.testo.end(), '\n'), 1) << u.testo;
        EXPECT_GT(u.testo.size(), testa.size() + coda.size()) << "the message is not empty";
    }
}
