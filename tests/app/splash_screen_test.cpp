#include "app/splash_screen.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/game_harness.h"

namespace game {

namespace {

struct LogoCase {
    int width, height;
    engine::Vec2 restingPosition;
    float restingScale;
};

void PrintTo(const LogoCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class SplashLogo : public ::testing::TestWithParam<LogoCase> {};

TEST_P(SplashLogo, PopsPastItsSizeAndSettlesInPointFourSeconds) {
    const LogoCase& c = GetParam();
    GameHarness game(c.width, c.height);
    game.runScreen<SplashScreen>();
    engine::Sprite* logo = game.spriteWithTexture("logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->getPositionX(), c.restingPosition.x);
    EXPECT_FLOAT_EQ(logo->getPositionY(), c.restingPosition.y);

    game.stepFrames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(logo->getScale(), static_cast<float>(c.restingScale * 1.2));
    game.stepFrames(12);  // 0.4 s
    EXPECT_FLOAT_EQ(logo->getScale(), c.restingScale);
    EXPECT_EQ(logo->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Windows, SplashLogo,
                         ::testing::Values(LogoCase{1024, 768, {512, 455.04f}, 1.0f},
                                           LogoCase{2048, 1536, {1024, 910.08f}, 2.0f}));

TEST(Splash, LaysOutBackgroundAndLoadingAndReportsNothing) {
    GameHarness game(1280, 800);
    game.runScreen<SplashScreen>();
    engine::Sprite* background = game.spriteWithTexture("splash_bg.png");
    engine::Sprite* loading = game.spriteWithTexture("loading.png");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(background->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(background->getScaleY(), 800.0f / 768.0f);
    EXPECT_EQ(loading->getPosition(),
              engine::Vec2(640, static_cast<float>(static_cast<double>(800.0f / 768.0f) * 118.42)));
    EXPECT_FLOAT_EQ(loading->getScale(), 800.0f / 768.0f);
    EXPECT_EQ(game.trace().count("analytics"), 0u);
}

TEST(Splash, BackKeyAndTouchesDoNothingAndTheMainMenuFollowsAtThreeSeconds) {
    GameHarness game;
    game.runScreen<SplashScreen>();
    game.pressBack();
    game.tap(512, 384);
    game.advance(2.9);
    EXPECT_EQ(game.screenName(), "SplashScreen");
    game.advance(0.2);
    EXPECT_EQ(game.screenName(), "MainScreen");
}

TEST(Splash, UnpackingReportIsLoggedAndChangesNothing) {
    GameHarness game;
    game.runScreen<SplashScreen>();
    nativeUnzipCallBack(true);
    nativeUnzipCallBack(false);
    EXPECT_EQ(game.trace().count("log", {{"text", "1"}}), 1u);
    EXPECT_EQ(game.trace().count("log", {{"text", "0"}}), 1u);
    EXPECT_EQ(game.screenName(), "SplashScreen");
}

}  // namespace

}  // namespace game
