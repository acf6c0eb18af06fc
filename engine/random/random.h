#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>

namespace engine {

// The one random engine of the game: a standard 32-bit Mersenne twister, so that a fixed seed
// (`--seed` for a run, a test's own seed) replays the same draws everywhere.
std::mt19937& randomEngine();

// Restarts the shared engine from `seed`.
void reseedRandom(std::uint32_t seed);

// A uniform integer in [low, high]; low when high < low.
int randomInt(int low, int high);

// A uniform permutation of the items, drawn from the shared engine.
template <class T>
void shuffleUniformly(std::span<T> items) {
    std::shuffle(items.begin(), items.end(), randomEngine());
}

}  // namespace engine
