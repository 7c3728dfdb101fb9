// The shuffle's random numbers: the C library's srand and rand where it is glibc, and elsewhere
// a generator of glibc's own sequence, so that a second's deal is the same on every build.
#pragma once

#include <array>
#include <cstdint>

void seminaCasuale(unsigned seme);
// 0 to 2^31 - 1, as glibc's rand().
int casuale();

// glibc's rand(): its additive feedback generator over 34 words, seeded by a linear congruence.
class GlibcRandom {
  public:
    explicit GlibcRandom(unsigned s = 1) { seed(s); }
    void seed(unsigned s);
    int next();

  private:
    std::array<std::uint32_t, 34> r_{};
    std::size_t i_ = 0;
};
