// Every activity code walked through the screens that lead to it and away from it: its tile on
// its menu, the back key in the game, the level complete screen's buttons and the settings
// panel's level button. The expectations are written out here, screen by screen, rather than
// read from the activity table, so that a wrong row fails.

#include <gtest/gtest.h>

#include <string>

#include "app/activities.h"
#include "app/game_state.h"
#include "app/screen_table.h"
#include "engine/core/director.h"
#include "tests/menus/level_flow/popup_host.h"
#include "tests/support/game_harness.h"

namespace game {
namespace {

struct Walk {
    int code;
    const char* menu;  // the activity menu its tile is on
    const char* tile;
    const char* screen;  // what the tile, next and retry open
    bool fades;          // the tile leaves through the fade
    const char* back;    // where the back key leads from the game
    bool retries;        // the level complete screen has a retry button
    const char* home;    // the level complete screen's home button
    const char* level;   // the level complete screen's level button
    const char* settingsLevel;
};

constexpr Walk kWalks[] = {
    {kCapitalTracing, "AbcLevelScreen", "ABC_Tracing2.png", "AbcdCapital", true, "AbcLevelScreen", true,
     "AbcLevelScreen", "AbcSelection", "AbcLevelScreen"},
    {kSmallTracing, "AbcLevelScreen", "abc_tracing3.png", "AbcdSmall", true, "AbcLevelScreen", true,
     "AbcLevelScreen", "AbcSelection", "AbcLevelScreen"},
    {kNumberTracing, "NumberLevelScreen", "123_Tracing.png", "numberTraceing", false, "NumberLevelScreen",
     true, "NumberLevelScreen", "NumberSelection", "NumberLevelScreen"},
    {kSequenceNumbers, "NumberLevelScreen", "123_sequence.png", "SequenceGame", true, "NumberLevelScreen",
     false, "MainLevelScreen", "NumberLevelScreen", "NumberLevelScreen"},
    {kSequenceLetters, "AbcLevelScreen", "abc_sequence.png", "SequenceGame", true, "AbcLevelScreen", false,
     "MainLevelScreen", "AbcLevelScreen", "AbcLevelScreen"},
    {kMatchingLetters, "AbcLevelScreen", "abc_matching1.png", "MatchingView", true, "AbcLevelScreen", false,
     "MainLevelScreen", "AbcLevelScreen", "AbcLevelScreen"},
    {kMatchingNumbers, "NumberLevelScreen", "123_matching.png", "MatchingView", true, "NumberLevelScreen",
     false, "MainLevelScreen", "NumberLevelScreen", "NumberLevelScreen"},
};

TEST(ActivityTable, HasARowForEveryCodeAndEveryCodeIsWalkedHere) {
    ASSERT_EQ(static_cast<int>(std::size(kWalks)), kActivityCount);
    ASSERT_EQ(static_cast<int>(activities().size()), kActivityCount);
    for (int code = 1; code <= kActivityCount; ++code) {
        ASSERT_NE(findActivity(code), nullptr) << code;
        EXPECT_EQ(findActivity(code)->code, code);
        EXPECT_EQ(kWalks[code - 1].code, code);
    }
    for (const Activity& activity : activities()) {
        EXPECT_NE(activity.screen, nullptr) << activity.code;
        EXPECT_NE(activity.tile.picture, nullptr) << activity.code;
        EXPECT_EQ(activity.picker != nullptr, activity.kind == ActivityKind::tracing) << activity.code;
    }
    EXPECT_EQ(findActivity(0), nullptr);
    EXPECT_EQ(findActivity(kActivityCount + 1), nullptr);
}

class ActivityWalk : public ::testing::TestWithParam<Walk> {
  protected:
    // A fresh screen of the harness, with whichGame and whichNumber set as a finished game leaves them.
    void finish(GameHarness& game, int code) {
        whichGame = code;
        whichNumber = 1;
        game.stepFrames(1);
    }

    // Taps the sprite of this picture and lets a fade end; the screen that is then running.
    static std::string leaveBy(GameHarness& game, const char* picture) {
        engine::Sprite* button = game.spriteWithTexture(picture);
        if (!button) return std::string("no ") + picture;
        game.tapNode(*button);
        game.advance(1.1);
        return game.screenName();
    }
};

TEST_P(ActivityWalk, ItsTileOnItsMenuOpensItsScreen) {
    const Walk& w = GetParam();
    GameHarness game;
    whichGame = 0;
    game.run(w.menu == std::string("AbcLevelScreen") ? screenTable().letterMenu()
                                                     : screenTable().numberMenu());
    ASSERT_EQ(game.screenName(), w.menu);
    engine::Sprite* tile = game.spriteWithTexture(w.tile);
    ASSERT_NE(tile, nullptr);
    game.tapNode(*tile);
    EXPECT_EQ(engine::Director::getInstance().isInTransition(), w.fades);
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), w.screen);
    EXPECT_EQ(whichGame, w.code);

    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screenName(), w.back) << "back key";
}

TEST_P(ActivityWalk, TheLevelCompleteScreensButtonsLeadOn) {
    const Walk& w = GetParam();
    const struct {
        const char* button;
        const char* leadsTo;
    } buttons[] = {{"btn_next.png", w.screen},
                   {"btn_retry.png", w.retries ? w.screen : nullptr},
                   {"btn_home.png", w.home},
                   {"btn_level.png", w.level}};
    for (const auto& b : buttons) {
        GameHarness game(256, 192);
        PopupHost host(game);
        finish(game, w.code);
        ASSERT_NE(screenTable().showLevelComplete(host.screen()), nullptr);
        game.advance(0.6);
        if (!b.leadsTo) {
            EXPECT_EQ(game.spriteWithTexture(b.button), nullptr) << b.button;
            continue;
        }
        EXPECT_EQ(leaveBy(game, b.button), b.leadsTo) << b.button;
    }
}

TEST_P(ActivityWalk, TheSettingsPanelsLevelButtonLeadsToItsMenu) {
    const Walk& w = GetParam();
    GameHarness game(256, 192);
    PopupHost host(game);
    finish(game, w.code);
    ASSERT_NE(screenTable().openSettingsPanel(host.screen()), nullptr);
    EXPECT_EQ(leaveBy(game, "btn_level.png"), w.settingsLevel);
}

INSTANTIATE_TEST_SUITE_P(Codes, ActivityWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& param) {
                             return "Code" + std::to_string(param.param.code);
                         });

}  // namespace
}  // namespace game
