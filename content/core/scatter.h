#pragma once

#include <cstdint>

namespace content {

// A small pseudo-random sequence for placing decorations (confetti, stars, clouds). Its values are
// fixed by the seed on every machine, unlike the standard distributions, whose results the
// standard leaves to each library.
class Scatter {
  public:
    explicit Scatter(std::uint64_t seed) : state(seed) {}

    // The next value, uniform in [0, 1).
    double next() {
        // SplitMix64.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

    // Uniform in [lo, hi).
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

    // Uniform index in [0, count).
    unsigned index(unsigned count) { return static_cast<unsigned>(next() * count) % count; }

  private:
    std::uint64_t state;
};

}  // namespace content
