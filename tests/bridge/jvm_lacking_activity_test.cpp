// The game's library in a real Java VM whose activity has no onLogEvent.

#include <gtest/gtest.h>

#include <thread>

#include "tests/android/android_library.h"
#include "tests/bridge/java_vm_fixture.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

TEST(ActivityWithoutLogEvent, OneLineAtLoadThenPlayGoesOnAndSharesStillArrive) {
    const std::vector<std::string> lines = linesWith(JavaVmEnvironment::loadOutput(), "bridge:");
    ASSERT_EQ(lines.size(), 1u) << JavaVmEnvironment::loadOutput();
    EXPECT_NE(lines[0].find("onLogEvent"), std::string::npos) << lines[0];

    const AndroidLibrary library(QUILLORY_ANDROID_LIBRARY);
    HeadlessStart start;
    takeActivityCalls();
    int status = -1;
    CapturedOutput output;
    std::thread game([&] {
        status = start.play(library,
                            "wait 3.4\n"
                            "tap 512 724\n"  // the first-run notice's OK
                            "wait 0.5\n"
                            "tap 82.5 417\n"  // share
                            "wait 0.1\n");
    });
    game.join();
    const std::string written = output.text();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(start.screens(), (std::vector<std::string>{"SplashScreen", "MainScreen"}));
    EXPECT_EQ(start.trace("analytics").size(), 2u) << "newuser and MainScreen, which reach no activity";
    EXPECT_EQ(linesWith(written, "bridge:"), std::vector<std::string>{})
        << "nothing more is said while playing";
    EXPECT_EQ(takeActivityCalls(), std::vector<std::string>{"onSharePost[][][]"});
}

}  // namespace
