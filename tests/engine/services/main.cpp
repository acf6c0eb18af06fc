#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs headless: SDL's offscreen video and dummy audio, whatever the machine has.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
