// A screen shows one popup at a time. A solved board schedules its level complete screen a second
// ahead; a settings panel opened in that second would lie under it, both taking the same touches
// (the monkey found it on the matching game).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "desktop/monkey/invariants.h"
#include "desktop/monkey/sight.h"
#include "engine/core/director.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

// Plays every move the monkey sees on the board, then taps the settings button at once.
void solveThenTapSettings(GameHarness& game) {
    const desktop::Sight sight = desktop::look(engine::Director::getInstance());
    ASSERT_FALSE(sight.plays.empty());
    for (const std::vector<desktop::WindowPoint>& play : sight.plays)
        game.drag(play.front().x, play.front().y, play.back().x, play.back().y, 0.3);
    engine::Sprite* settings = game.spriteWithTexture("btn_settings.png");
    ASSERT_NE(settings, nullptr);
    game.tapNode(*settings);
}

void expectOnlyTheLevelCompleteScreen(GameHarness& game) {
    game.advance(1.5);
    EXPECT_EQ(game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
    EXPECT_NE(game.screen()->getChildByTag(kLevelCompleteTag), nullptr);
    const auto broken = desktop::findBrokenInvariant(engine::Director::getInstance());
    EXPECT_FALSE(broken) << *broken;
}

struct SolvedBoard {
    const char* name;
    int activity;
    void (*run)(GameHarness&);
    double settle;  // until the board takes moves
};

void PrintTo(const SolvedBoard& board, std::ostream* out) {
    *out << board.name;
}

class OnePopupAtATime : public ::testing::TestWithParam<SolvedBoard> {};

TEST_P(OnePopupAtATime, ASolvedBoardOpensNoSettingsPanel) {
    GameHarness game;
    whichGame = GetParam().activity;
    GetParam().run(game);
    game.advance(GetParam().settle);
    solveThenTapSettings(game);
    expectOnlyTheLevelCompleteScreen(game);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, OnePopupAtATime,
    ::testing::Values(SolvedBoard{"Matching", kMatchingLetters,
                                  [](GameHarness& game) { game.runScreen<MatchingView>(); }, 1.0},
                      SolvedBoard{"Train", kSequenceNumbers,
                                  [](GameHarness& game) { game.runScreen<SequenceGame>(); }, 4.5}),
    [](const ::testing::TestParamInfo<SolvedBoard>& test) { return std::string(test.param.name); });

TEST(SettingsButton, OpensThePanelWhileTheBoardIsUnsolved) {
    GameHarness game;
    whichGame = kMatchingNumbers;
    game.runScreen<MatchingView>();
    game.advance(1.0);
    game.tapNode(*game.spriteWithTexture("btn_settings.png"));
    game.advance(0.5);
    EXPECT_NE(game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
}

}  // namespace

}  // namespace game
