#include "bridge/bridge_class.h"

#include <gtest/gtest.h>

#include "app/build_settings.h"
#include "bridge/obj_calls.h"
#include "tests/support/trace_log.h"

namespace game {

namespace {

// Without a Java VM nothing reaches an activity, but every call still shows in the trace.
TEST(BridgeWithoutJava, CallsReachTheTrace) {
    TraceLog trace;
    BridgeClass::GAanalitics("MainScreen");
    BridgeClass::ShareAppLink();
    ObjCalls::Share_Post("a", "b");
    BridgeClass::Show_MoreGames();

    EXPECT_EQ(trace.values("analytics", "name"), std::vector<std::string>{"MainScreen"});
    const std::vector<TraceLine> shares = trace.find("share");
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].lists.at("args"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(shares[1].lists.at("args"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(trace.values("url", "url"), std::vector<std::string>{std::string(kDeveloperUrl)});
}

TEST(BuildSettings, DeveloperPageIsTheStoresDeveloperPage) {
    EXPECT_NE(kDeveloperUrl.find("store/apps/developer?id="), std::string_view::npos);
    EXPECT_NE(kStoreUrl.find(kPackageId), std::string_view::npos);
    EXPECT_TRUE(kPrivacyUrl.ends_with("privacy-policy/"));
}

}  // namespace

}  // namespace game
