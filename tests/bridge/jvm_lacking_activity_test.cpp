// The game's shared library in a real Java VM whose activity has no onLogEvent.

#include <gtest/gtest.h>

#include "app/screen.h"
#include "bridge/bridge_class.h"
#include "engine/core/scene.h"
#include "tests/bridge/java_vm_fixture.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

class ReportingScreen : public Screen<ReportingScreen> {
    std::string_view analyticsName() const override { return "MainScreen"; }
    bool buildLayout() override { return true; }
};

TEST(ActivityWithoutLogEvent, AnalyticsFindNothingToCallAndPlayGoesOn) {
    takeActivityCalls();
    BridgeClass::GAanalitics("newuser");
    std::unique_ptr<engine::Scene> scene = ReportingScreen::createScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "the screen is built";
    EXPECT_FALSE(JavaVmEnvironment::env()->ExceptionCheck());

    BridgeClass::ShareAppLink();
    EXPECT_EQ(takeActivityCalls(), std::vector<std::string>{"onSharePost[][][]"})
        << "nothing was reported, and the methods that exist are still called";
}

}  // namespace
