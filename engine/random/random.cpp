#include "engine/random/random.h"

namespace engine {

std::mt19937& randomEngine() {
    // Default-seeded until the program or a test reseeds it, so an unseeded run is still repeatable.
    static std::mt19937 engine;
    return engine;
}

void reseedRandom(std::uint32_t seed) {
    randomEngine().seed(seed);
}

int randomInt(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(randomEngine());
}

}  // namespace engine
