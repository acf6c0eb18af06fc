// The back key of every screen, from one table keyed by screen: where it leads (at once, without
// a fade), that an open settings panel is closed first, and that a game screen's back key still
// leads there once the game is done and its level complete screen is shown (that screen's own back
// key does nothing).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/activities.h"
#include "app/game_screen.h"
#include "app/game_state.h"
#include "app/popup_tags.h"
#include "app/screen_table.h"
#include "app/splash_screen.h"
#include "engine/core/director.h"
#include "grownups/progress_page.h"
#include "tests/support/game_harness.h"

namespace game {
namespace {

struct BackKeyRow {
    const char* screen;      // as the director reports it
    int whichGame;           // set before the screen is made: what it plays, or what came before
    SceneFactory (*open)();  // its scene
    const char* leadsTo;     // the screen after the back key; the screen itself when it stays
    bool isGame;             // a game screen, which shows the level complete screen
};

SceneFactory splash() {
    return &SplashScreen::createScene;
}
SceneFactory categoryMenu() {
    return screenTable().categoryMenu;
}
SceneFactory letterMenu() {
    return screenTable().letterMenu;
}
SceneFactory numberMenu() {
    return screenTable().numberMenu;
}
SceneFactory grownUpGate() {
    return screenTable().grownUpGate;
}
SceneFactory progressPage() {
    return &ProgressPage::createScene;
}
template <int Code>
SceneFactory gameOf() {
    return findActivity(Code)->screen;
}
template <int Code>
SceneFactory pickerAfter() {
    return findActivity(Code)->picker;
}

// The main menu's back key shows its exit prompt (tests/menus/main_screen_test.cpp).
constexpr BackKeyRow kBackKeys[] = {
    {"SplashScreen", kCapitalTracing, &splash, "SplashScreen", false},
    {"MainLevelScreen", kCapitalTracing, &categoryMenu, "MainScreen", false},
    {"AbcLevelScreen", kCapitalTracing, &letterMenu, "MainLevelScreen", false},
    {"NumberLevelScreen", kCapitalTracing, &numberMenu, "MainLevelScreen", false},
    {"AbcSelection", kCapitalTracing, &pickerAfter<kCapitalTracing>, "AbcLevelScreen", false},
    {"AbcSelection", kSmallTracing, &pickerAfter<kSmallTracing>, "AbcLevelScreen", false},
    {"NumberSelection", kNumberTracing, &pickerAfter<kNumberTracing>, "NumberLevelScreen", false},
    {"AbcdCapital", kCapitalTracing, &gameOf<kCapitalTracing>, "AbcLevelScreen", true},
    {"AbcdSmall", kSmallTracing, &gameOf<kSmallTracing>, "AbcLevelScreen", true},
    {"numberTraceing", kNumberTracing, &gameOf<kNumberTracing>, "NumberLevelScreen", true},
    {"MatchingView", kMatchingLetters, &gameOf<kMatchingLetters>, "AbcLevelScreen", true},
    {"MatchingView", kMatchingNumbers, &gameOf<kMatchingNumbers>, "NumberLevelScreen", true},
    {"SequenceGame", kSequenceLetters, &gameOf<kSequenceLetters>, "AbcLevelScreen", true},
    {"SequenceGame", kSequenceNumbers, &gameOf<kSequenceNumbers>, "NumberLevelScreen", true},
    {"GrownUpGate", kCapitalTracing, &grownUpGate, "MainScreen", false},
    {"ProgressPage", kCapitalTracing, &progressPage, "MainScreen", false},
};

class BackKey : public ::testing::TestWithParam<BackKeyRow> {
  protected:
    GameHarness game{512, 384};

    void open() {
        const BackKeyRow& row = GetParam();
        whichGame = row.whichGame;
        whichNumber = 3;
        game.run(row.open()());
        ASSERT_EQ(game.screenName(), row.screen);
    }

    void expectBackLeads() {
        game.pressBack();
        game.stepFrames(1);
        EXPECT_FALSE(engine::Director::getInstance().isInTransition());
        EXPECT_EQ(game.screenName(), GetParam().leadsTo);
    }
};

TEST_P(BackKey, LeadsToItsTargetAtOnce) {
    open();
    expectBackLeads();
}

// On a screen that answers the back key (the splash screen ignores it).
class PanelBackKey : public BackKey {};

TEST_P(PanelBackKey, ClosesAnOpenSettingsPanelFirst) {
    open();
    engine::Node* screen = game.screen();
    ASSERT_NE(screenTable().openSettingsPanel(*screen), nullptr);
    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screen(), screen);
    EXPECT_EQ(screen->getChildByTag(kSettingsPanelTag), nullptr);
    expectBackLeads();
}

class GameBackKey : public BackKey {};

TEST_P(GameBackKey, StillLeadsThereUnderTheLevelCompleteScreen) {
    open();
    auto* screen = dynamic_cast<GameScreen*>(game.screen());
    ASSERT_NE(screen, nullptr);
    screen->GameDone();
    game.stepFrames(1);
    ASSERT_NE(screen->getChildByTag(kLevelCompleteTag), nullptr);
    expectBackLeads();
}

std::vector<BackKeyRow> rowsWhere(bool (*keep)(const BackKeyRow&)) {
    std::vector<BackKeyRow> rows;
    for (const BackKeyRow& row : kBackKeys)
        if (keep(row)) rows.push_back(row);
    return rows;
}

std::string rowName(const ::testing::TestParamInfo<BackKeyRow>& param) {
    return std::string(param.param.screen) + "AfterCode" + std::to_string(param.param.whichGame);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKey, ::testing::ValuesIn(kBackKeys), rowName);
INSTANTIATE_TEST_SUITE_P(Screens, PanelBackKey, ::testing::ValuesIn(rowsWhere([](const BackKeyRow& row) {
                             return std::string(row.screen) != row.leadsTo;
                         })),
                         rowName);
INSTANTIATE_TEST_SUITE_P(Games, GameBackKey,
                         ::testing::ValuesIn(rowsWhere([](const BackKeyRow& row) { return row.isGame; })),
                         rowName);

}  // namespace
}  // namespace game
