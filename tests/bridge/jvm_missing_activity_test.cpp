// The game's library in a real Java VM without the activity class at all.

#include <gtest/gtest.h>

#include <thread>

#include "tests/android/android_library.h"
#include "tests/bridge/java_vm_fixture.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

TEST(NoActivityClass, OneLineAtLoadThenPlayGoesOn) {
    EXPECT_EQ(linesWith(JavaVmEnvironment::loadOutput(), "bridge:"),
              std::vector<std::string>{
                  "bridge: no class com/tolvane/game/MainActivity: analytics events and shares go nowhere"});

    const AndroidLibrary library(QUILLORY_ANDROID_LIBRARY);
    HeadlessStart start;
    int status = -1;
    std::thread game([&] {
        status = start.play(library,
                            "wait 3.4\n"
                            "tap 512 724\n"  // the first-run notice's OK
                            "wait 0.5\n"
                            "tap 82.5 417\n"  // share
                            "wait 0.1\n");
    });
    game.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(start.screens(), (std::vector<std::string>{"SplashScreen", "MainScreen"}));
    EXPECT_EQ(start.trace("share").size(), 1u);
}

}  // namespace
