/*
 * Checks how tracing behaves when the settings panel, extra fingers, the back key or the level
 * complete screen come into play. The tests open a glyph through TracingPlay, send touches or key
 * presses through GameHarness, and judge the result by the next due dot, the panel found by its
 * tag, or the name of the running screen. Several ask dueAfterTouch() for the expected dot before
 * they touch, because one touch can take several neighbouring dots.
 */
#include <gtest/gtest.h>

#include "app/popup_tags.h"
#include "menus/setting_screen.h"
#include "tests/tracing/tracing_play.h"
#include "tracing/data/dot_layout.h"

namespace game {

namespace {

using tracing::GlyphSet;

class TracingPopups : public ::testing::Test {
  protected:
    GameHarness game{384, 288};
    // Keeps a reference to game, so game has to stay declared above it: it is then built first and
    // destroyed last.
    TracingPlay play{game};

    // Looked up afresh on each call. Null means the screen has no child with that tag, which is
    // how the tests tell that the panel is closed.
    engine::Node* panel() const { return play.screen()->getChildByTag(kSettingsPanelTag); }
    engine::Sprite* settingsButton() const { return game.spriteWithTexture("btn_settings.png"); }
    void openSettings() { game.tapNode(*settingsButton()); }
    // Runs one frame after the tap, and the tests expect panel() to be null on return.
    void closeSettings() {
        game.tapNode(*game.spriteWithTexture("btn_close.png"));
        game.stepFrames(1);
    }
};

TEST_F(TracingPopups, TheSettingsPanelHoldsTracingUntilItCloses) {
    ASSERT_NE(play.open({GlyphSet::capital, 1}), nullptr);
    play.follow(3);
    openSettings();
    ASSERT_NE(dynamic_cast<SettingScreen*>(panel()), nullptr);
    EXPECT_EQ(panel()->getLocalZOrder(), kPopupZOrder);

    // Dot 4 lies between the panel's buttons, so the touches press none of them.
    const engine::Vec2 dot4 = play.pixelOfDot(4);
    // A plain tap first, then a touch that drags 2 pixels: neither a finger going down nor one
    // moving may take dot 4.
    play.tapDot(4);
    game.touchDown(dot4.x, dot4.y);
    game.touchMove(dot4.x + 2.0f, dot4.y);
    game.touchUp(dot4.x + 2.0f, dot4.y);
    EXPECT_EQ(play.screen()->getNextDot(), 4);
    EXPECT_NE(panel(), nullptr);

    closeSettings();
    EXPECT_EQ(panel(), nullptr);
    // Worked out before the tap: counting starts at 4 and goes on through each following dot whose
    // picture covers the same point, so the result may be 5 or more.
    const int due = play.dueAfterTouch(play.centreOfDot(4), 4);
    play.tapDot(4);
    EXPECT_EQ(play.screen()->getNextDot(), due);
    EXPECT_GT(due, 4);
}

// Finger 0 is tracing when finger 1 opens the panel: the dots wait under it, and once it is closed
// the same finger goes on from the same dot.
TEST_F(TracingPopups, ASecondFingerOpeningSettingsMidStrokeLeavesTracingWhereItWas) {
    ASSERT_NE(play.open({GlyphSet::capital, 1}), nullptr);
    const engine::Vec2 first = play.pixelOfDot(1);
    game.touchDown(first.x, first.y, 0);
    for (int dot = 2; dot <= 3; ++dot) game.touchMove(play.pixelOfDot(dot).x, play.pixelOfDot(dot).y, 0);
    // Read from the screen rather than fixed at 4, as the finger on dot 3 may already cover dot 4.
    const int due = play.screen()->getNextDot();
    ASSERT_GT(due, 3);

    // Tapped by pixel because openSettings() takes no finger number, and finger 0 has to stay
    // down.
    const engine::Vec2 settings = game.windowPixelOf(*settingsButton());
    game.tap(settings.x, settings.y, 1);
    ASSERT_NE(panel(), nullptr);
    for (int dot = due; dot <= due + 2; ++dot)
        game.touchMove(play.pixelOfDot(dot).x, play.pixelOfDot(dot).y, 0);
    EXPECT_EQ(play.screen()->getNextDot(), due);
    const engine::Vec2 close = game.windowPixelOf(*game.spriteWithTexture("btn_close.png"));
    game.tap(close.x, close.y, 1);
    game.stepFrames(1);
    ASSERT_EQ(panel(), nullptr);
    EXPECT_EQ(play.screen()->getNextDot(), due);

    // No new touchDown: finger 0 has been down since dot 1, so this move alone has to resume the
    // stroke.
    game.touchMove(play.pixelOfDot(due).x, play.pixelOfDot(due).y, 0);
    EXPECT_GT(play.screen()->getNextDot(), due);
}

// A palm rests in the corner: another finger still takes the due dot, and the palm's twitches take
// nothing.
TEST_F(TracingPopups, AnyFingerTakesTheDueDotAndARestingPalmNone) {
    ASSERT_NE(play.open({GlyphSet::capital, 1}), nullptr);
    // Touch pixels count from the top left, so in a window 288 high this is 4 from the left at
    // height 284, near the bottom.
    const engine::Vec2 corner{4.0f, game.windowSize().height - 4.0f};
    game.touchDown(corner.x, corner.y, 5);
    const int due = play.dueAfterTouch(play.centreOfDot(1), 1);
    game.tap(play.pixelOfDot(1).x, play.pixelOfDot(1).y, 2);
    EXPECT_EQ(play.screen()->getNextDot(), due);
    game.touchMove(corner.x + 2.0f, corner.y, 5);
    game.touchUp(corner.x + 2.0f, corner.y, 5);
    EXPECT_EQ(play.screen()->getNextDot(), due);
}

// The settings button is moved over the first dot: one touch opens the panel and takes the dot.
TEST_F(TracingPopups, ATouchOnTheSettingsButtonAndTheDueDotDoesBoth) {
    ASSERT_NE(play.open({GlyphSet::capital, 1}), nullptr);
    const tracing::DesignPoint first = tracing::dotPoint(GlyphSet::capital, 1, 1);
    settingsButton()->setPosition(play.screen()->windowPointOf(first));
    const int due = play.dueAfterTouch(play.centreOfDot(1), 1);

    play.tapDot(1);

    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(play.screen()->getNextDot(), due);
    EXPECT_GT(due, 1);
    // The touch may take more than one dot, yet each sound has to start exactly once.
    EXPECT_EQ(play.plays("btn_click.mp3"), 1u);
    EXPECT_EQ(play.plays("draw.mp3"), 1u);
}

struct BackCase {
    Glyph glyph;
    const char* leadsTo;
};

// Takes its parameter through WithParamInterface because TracingPopups already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class BackKey : public TracingPopups, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, LeadsToTheActivityMenu) {
    ASSERT_NE(play.open(GetParam().glyph), nullptr);
    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screenName(), GetParam().leadsTo);
}

TEST_P(BackKey, OnlyClosesAnOpenSettingsPanel) {
    ASSERT_NE(play.open(GetParam().glyph), nullptr);
    openSettings();
    ASSERT_NE(panel(), nullptr);

    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(panel(), nullptr);
    // Compares pointers, so the panel has to close over the same running screen, not over one
    // opened anew.
    EXPECT_EQ(game.screen(), play.screen());

    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screenName(), GetParam().leadsTo);
}

// Unlike the settings panel, the level complete screen does not use up a back press: one press
// reaches the menu.
TEST_P(BackKey, LeavesFromUnderTheLevelCompleteScreen) {
    ASSERT_NE(play.open(GetParam().glyph), nullptr);
    play.follow();
    game.advance(1.5);
    ASSERT_NE(play.screen()->getChildByTag(kLevelCompleteTag), nullptr);

    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screenName(), GetParam().leadsTo);
}

// glyphName() gives the cases distinct names, which gtest requires: capital_C, small_c and
// number_1.
INSTANTIATE_TEST_SUITE_P(Screens, BackKey,
                         ::testing::Values(BackCase{{GlyphSet::capital, 3}, "AbcLevelScreen"},
                                           BackCase{{GlyphSet::small, 3}, "AbcLevelScreen"},
                                           BackCase{{GlyphSet::number, 1}, "NumberLevelScreen"}),
                         [](const auto& test) { return glyphName(test.param.glyph); });

}  // namespace

}  // namespace game
