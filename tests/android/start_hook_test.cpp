// The Android library started as SDL's activity starts it: loaded with dlopen, its SDL_main called
// (here with the desktop program's headless options and a script), and called again in the same
// process, as Android does when a new activity comes up in a process that outlived the last one.

#include <gtest/gtest.h>

#include "tests/android/android_library.h"

namespace {

// The splash leaves at 3 s.
constexpr std::string_view kToTheMainMenu = "wait 3.2\n";

const std::vector<std::string> kSplashThenMenu{"SplashScreen", "MainScreen"};

TEST(AndroidStartHook, StartsTheGameAndAgainWithTheSameApplication) {
    const AndroidLibrary library(QUILLORY_ANDROID_LIBRARY);
    ASSERT_TRUE(library.loaded());
    HeadlessStart start;

    ASSERT_EQ(start.play(library, kToTheMainMenu), 0);
    EXPECT_EQ(start.screens(), kSplashThenMenu);
    EXPECT_EQ(start.startLines(), std::vector<std::string>{"Quillory starts: a new GameApplication"});

    ASSERT_EQ(start.play(library, kToTheMainMenu), 0);
    EXPECT_EQ(start.screens(), kSplashThenMenu) << "the second start plays from the splash again";
    EXPECT_EQ(start.startLines(),
              std::vector<std::string>{"Quillory starts again with the GameApplication this process made"});
}

TEST(AndroidStartHook, BadOptionsStartNothing) {
    const AndroidLibrary library(QUILLORY_ANDROID_LIBRARY);
    ASSERT_TRUE(library.loaded());
    EXPECT_EQ(library.callMain({"--size", "0x0"}), 2);
    EXPECT_EQ(library.callMain({"--no-such-option"}), 2);
}

}  // namespace
