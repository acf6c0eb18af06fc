// A screen shows one popup at a time. A solved board schedules its level complete screen a second
// ahead; a settings panel opened in that second would lie under it, both taking the same touches
// (the monkey found it on the matching game).
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "desktop/monkey/invariants.h"
#include "desktop/monkey/sight.h"
#include "engine/core/director.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "tests/support/game_harness.h"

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

TEST(OnePopupAtATime, ASolvedMatchingBoardOpensNoSettingsPanel) {
    GameHarness game;
    whichGame = kMatchingLetters;
    game.runScreen<MatchingView>();
    game.advance(1.0);
    solveThenTapSettings(game);
    expectOnlyTheLevelCompleteScreen(game);
}

TEST(OnePopupAtATime, ASolvedTrainOpensNoSettingsPanel) {
    GameHarness game;
    whichGame = kSequenceNumbers;
    game.runScreen<SequenceGame>();
    game.advance(4.5);
    solveThenTapSettings(game);
    expectOnlyTheLevelCompleteScreen(game);
}

TEST(OnePopupAtATime, BeforeTheBoardIsSolvedTheSettingsButtonStillOpensThePanel) {
    GameHarness game;
    whichGame = kMatchingNumbers;
    game.runScreen<MatchingView>();
    game.advance(1.0);
    game.tapNode(*game.spriteWithTexture("btn_settings.png"));
    game.advance(0.5);
    EXPECT_NE(game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
}

}  // namespace
