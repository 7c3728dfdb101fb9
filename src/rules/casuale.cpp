#include "rules/casuale.h"

#include <cstdlib>

void GlibcRandom::seed(unsigned s) {
    // glibc takes 0 as 1, and starts the congruence from the seed as a signed 32-bit word.
    std::int64_t word = static_cast<std::int32_t>(s == 0 ? 1 : s);
    r_[0] = static_cast<std::uint32_t>(word);
    for (std::size_t k = 1; k < 31; ++k) {
        const std::int64_t hi = word / 127773;
        const std::int64_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) {
            word += 2147483647;
        }
        r_[k] = static_cast<std::uint32_t>(word);
    }
    for (std::size_t k = 31; k < 34; ++k) {
        r_[k] = r_[k - 31];
    }
    i_ = 0;
    // glibc throws away the first 310 results.
    for (int k = 0; k < 310; ++k) {
        next();
    }
}

int GlibcRandom::next() {
    // r[n] = r[n - 31] + r[n - 3], over a ring of the last 34 words.
    std::uint32_t& word = r_[i_];
    word = r_[(i_ + 3) % r_.size()] + r_[(i_ + 31) % r_.size()];
    i_ = (i_ + 1) % r_.size();
    return static_cast<int>(word >> 1);
}

#ifdef __GLIBC__
void seminaCasuale(unsigned seme) {
    std::srand(seme);
}

int casuale() {
    return std::rand();
}
#else
namespace {
GlibcRandom& generatore() {
    static GlibcRandom g;
    return g;
}
} // namespace

void seminaCasuale(unsigned seme) {
    generatore().seed(seme);
}

int casuale() {
    return generatore().next();
}
#endif
