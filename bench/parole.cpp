// Every sentence the program hands its speech over one whole match from the fixed deal, played
// on the headless backend with the keys given, one a line: "question" or "report", a tab, the
// sentence. bench/speaking_time.sh says them with one voice at one rate, for two builds.
//   bench_parole KEYS
#include "display/ports/headless/headless_backend.h"
#include "partite.h"

#include <cstdio>
#include <stdexcept>

namespace {
class Listener : public HeadlessBackend {
  public:
    void speak(const std::string& sentence, Speech kind) override {
        std::printf("%s\t%s\n", kind == Speech::question ? "question" : "report", sentence.c_str());
        std::fflush(stdout);
    }
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s KEYS\n", argv[0]);
        return 2;
    }
    Listener listener;
    listener.type(argv[1]);
    useBackend(&listener);
    Gioco g;
    try {
        partite(g);
    } catch (const std::runtime_error&) {
        // The keys have run out: the program is waiting for the next one.
    }
    return 0;
}
