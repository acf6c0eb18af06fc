// The game's shared library in a real Java VM, with an activity that records what it receives.

#include <gtest/gtest.h>

#include "bridge/bridge_class.h"
#include "bridge/obj_calls.h"
#include "bridge/package_name.h"
#include "engine/trace/trace.h"
#include "tests/bridge/java_vm_fixture.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

constexpr const char* kActivity = "com/tolvane/game/MainActivity";

TEST(JavaActivity, PackageNameSetTwiceKeepsTheLast) {
    callWithString(kActivity, "onCreate", "com.tolvane.first");
    EXPECT_EQ(packageName(), "com.tolvane.first");
    callWithString(kActivity, "SetPackageName", "com.tolvane.second");
    callWithString(kActivity, "SetPackageName", "com.tolvane.game");
    EXPECT_EQ(packageName(), "com.tolvane.game");
}

TEST(JavaActivity, LongPackageNameIsCutWithoutSplittingACharacter) {
    // 252 bytes, then a character outside the BMP (a surrogate pair in Java, 4 bytes in UTF-8).
    callWithString(kActivity, "SetPackageName", std::string(252, 'a') + "\xF0\x9F\x98\x80" + "b");
    EXPECT_EQ(packageName(), std::string(252, 'a'));
    callWithString(kActivity, "SetPackageName", std::string(251, 'a') + "\xF0\x9F\x98\x80" + "b");
    EXPECT_EQ(packageName(), std::string(251, 'a') + "\xF0\x9F\x98\x80");
}

TEST(JavaActivity, ReceivesAnalyticsAndShares) {
    takeActivityCalls();
    BridgeClass::GAanalitics("AbcdCapital");
    ObjCalls::LogEvent("newuser");
    BridgeClass::ShareAppLink();
    ObjCalls::Share_Post("text", "link");
    EXPECT_EQ(takeActivityCalls(),
              (std::vector<std::string>{"onLogEvent[AbcdCapital]", "onLogEvent[newuser]", "onSharePost[][][]",
                                        "onSharePost[text][link][]"}));
    EXPECT_FALSE(JavaVmEnvironment::env()->ExceptionCheck());
}

TEST(JavaActivity, UnpackingReportIsLogged) {
    std::vector<std::string> lines;
    engine::Trace::setListener([&lines](std::string_view line) { lines.emplace_back(line); });
    jvalue flag{};
    flag.z = JNI_TRUE;
    callStatic("com/tolvane/game/ResourceUnpacker", "nativeUnzipCallBack", "(Z)V", flag);
    flag.z = JNI_FALSE;
    callStatic("com/tolvane/game/ResourceUnpacker", "nativeUnzipCallBack", "(Z)V", flag);
    engine::Trace::setListener({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("text": "1")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("text": "0")"), std::string::npos) << lines[1];
}

}  // namespace
