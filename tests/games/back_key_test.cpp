/*
 * Checks where the back key leads from the matching and sequence games. Each case opens a game
 * through a function pointer, optionally puts a popup over it, presses back, steps one frame and
 * compares the name of the screen now showing. The same cases serve both the plain test and the
 * one with the settings panel open.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/popup_tags.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "menus/setting_screen.h"
#include "tests/games/game_play.h"

namespace game {

namespace {

using Opener = BoardGameScreen* (*)(GameHarness&, int);

// Returns the base class so that both openers fit the one pointer type kept in the case table.
BoardGameScreen* openMatching(GameHarness& game, int code) {
    return openGame<MatchingView>(game, code);
}
BoardGameScreen* openSequence(GameHarness& game, int code) {
    return openGame<SequenceGame>(game, code);
}

enum class Popup { none, levelComplete };

// The view alone does not decide the target: the same view leads to the letters or the numbers
// menu depending on `code`, which openGame stores in whichGame before it runs the screen.
struct BackCase {
    const char* name;
    Opener open;
    int code;
    Popup popup;
    const char* leadsTo;
};

class BackKey : public ::testing::TestWithParam<BackCase> {
  protected:
    GameHarness game{512, 384};
};

TEST_P(BackKey, LeadsToTheActivityMenuOfTheCode) {
    const BackCase& c = GetParam();
    BoardGameScreen* screen = c.open(game, c.code);
    ASSERT_NE(screen, nullptr);
    if (c.popup == Popup::levelComplete) {
        // Ends the level without playing it. The popup is looked up a frame later, and the
        // assertion makes sure that back is really pressed with it on top.
        screen->GameDone();
        game.stepFrames(1);
        ASSERT_NE(screen->getChildByTag(kLevelCompleteTag), nullptr);
    }
    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screenName(), c.leadsTo);
}

// A type of its own makes this a separate suite, so its test is not also run with the level
// complete cases.
class BackKeyWithPanel : public BackKey {};

// With the settings panel open the first back key only closes it.
TEST_P(BackKeyWithPanel, ClosesThePanelFirst) {
    const BackCase& c = GetParam();
    BoardGameScreen* screen = c.open(game, c.code);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(SettingScreen::openOn(*screen), nullptr);
    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(screen->getChildByTag(kSettingsPanelTag), nullptr);
    // The panel is gone but the game is still the same screen object, so the first press was used
    // up by the panel; the second one then leaves.
    EXPECT_EQ(game.screen(), screen);
    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screenName(), c.leadsTo);
}

// Turns the case name into the test name's suffix, which must be unique within one instantiation.
const auto kNames = [](const auto& info) { return std::string(info.param.name); };

constexpr BackCase kMenuCases[] = {
    {"MatchingLetters", openMatching, kMatchingLetters, Popup::none, "AbcLevelScreen"},
    {"MatchingNumbers", openMatching, kMatchingNumbers, Popup::none, "NumberLevelScreen"},
    {"SequenceLetters", openSequence, kSequenceLetters, Popup::none, "AbcLevelScreen"},
    {"SequenceNumbers", openSequence, kSequenceNumbers, Popup::none, "NumberLevelScreen"},
};

INSTANTIATE_TEST_SUITE_P(Games, BackKey, ::testing::ValuesIn(kMenuCases), kNames);
INSTANTIATE_TEST_SUITE_P(Games, BackKeyWithPanel, ::testing::ValuesIn(kMenuCases), kNames);
// The separate prefix lets these cases reuse the names of the plain ones. Back must lead to the
// same menus with the popup up as without it.
INSTANTIATE_TEST_SUITE_P(UnderTheLevelCompleteScreen, BackKey,
                         ::testing::Values(BackCase{"MatchingLetters", openMatching, kMatchingLetters,
                                                    Popup::levelComplete, "AbcLevelScreen"},
                                           BackCase{"MatchingNumbers", openMatching, kMatchingNumbers,
                                                    Popup::levelComplete, "NumberLevelScreen"},
                                           BackCase{"SequenceLetters", openSequence, kSequenceLetters,
                                                    Popup::levelComplete, "AbcLevelScreen"},
                                           BackCase{"SequenceNumbers", openSequence, kSequenceNumbers,
                                                    Popup::levelComplete, "NumberLevelScreen"}),
                         kNames);

}  // namespace

}  // namespace game
