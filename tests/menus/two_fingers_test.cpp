// Two fingers landing together on a button that leads on: the game goes on once. One screen is
// built (one analytics event, the music switched once), the glyph moves on by one, a picker turns
// one page.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "app/popup_tags.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "menus/abc_level_screen.h"
#include "menus/abc_selection.h"
#include "menus/level_complite.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "menus/number_level_screen.h"
#include "menus/number_selection.h"
#include "menus/picker_screen.h"
#include "menus/setting_screen.h"
#include "tests/support/game_harness.h"
#include "tracing/abcd_capital.h"

namespace game {

namespace {

// The defaults describe the common button, which builds one screen and leaves whichNumber alone.
// Rows are filled by position, so one that sets a later field must also spell out those before it:
// a page turn ends in 0, 0, 2 for no screen, number unchanged, page 2.
struct TwoFingerCase {
    const char* name;
    // Brings the game to the screen the button is on.
    std::function<void(GameHarness&)> open;
    const char* button;    // its picture
    const char* leadsTo;   // the screen after it
    int screensBuilt = 1;  // 0 for a page turn
    int whichNumber = 0;   // after it; 0 for as before
    int page = 0;          // the picker's page after it; 0 for no picker
};

// GoogleTest finds this overload through the namespace of the type and prints the case's name in
// failure messages; otherwise it would dump the raw bytes of the struct.
void PrintTo(const TwoFingerCase& c, std::ostream* out) {
    *out << c.name;
}

template <class Screen>
std::function<void(GameHarness&)> menu(int activityCode = kCapitalTracing) {
    // Nothing is opened here: the table is built before a harness exists, and the test calls the
    // returned function with its own. The code is captured by value because the parameter is gone
    // by then.
    return [activityCode](GameHarness& game) {
        // A stored 0 marks the first run as over, so the main screen opens without its notice and
        // the Play button can be reached.
        writeKeyAsInt(kFirstRunKey, 0);
        whichGame = activityCode;
        game.runScreen<Screen>();
    };
}

// A picker on page 3, so that both arrows show.
template <class Picker>
std::function<void(GameHarness&)> pickerOnPageThree() {
    return [](GameHarness& game) {
        whichGame = kCapitalTracing;
        auto* picker = game.runScreen<Picker>();
        // Two turns lead from page 1 to page 3, each followed by 0.3 seconds because the arrows
        // ignore taps while tiles grow. Page 3 is the last one for numbers, so there only Back can
        // be tapped, while letters still have a page 4 ahead.
        for (int turn = 0; turn < 2; ++turn) {
            game.tapNode(*picker->getNextButton());
            game.advance(0.3);
        }
    };
}

// Capital A traced (code 1), or a letter matching board solved (code 6): the level complete
// screen in its place.
std::function<void(GameHarness&)> levelComplete(int activityCode) {
    return [activityCode](GameHarness& game) {
        // Both globals are set before the screen is built, since they tell it which activity and
        // which item to show. Starting at item 1 makes a step forward easy to read: one step gives
        // 2, two would give 3.
        whichGame = activityCode;
        whichNumber = 1;
        // The casts give both branches one pointer type, which the conditional operator needs. A
        // code other than kCapitalTracing takes the matching board.
        ScreenBase* screen = activityCode == kCapitalTracing
                                 ? static_cast<ScreenBase*>(game.runScreen<AbcdCapital>())
                                 : static_cast<ScreenBase*>(game.runScreen<MatchingView>());
        LevelComplite::showOn(*screen);
        game.advance(0.6);
    };
}

// Opens the settings over a running letter matching board, so its buttons can lead away from the
// board or, with Close, back to it.
std::function<void(GameHarness&)> settingsOnMatching() {
    return [](GameHarness& game) {
        whichGame = kMatchingLetters;
        SettingScreen::openOn(*game.runScreen<MatchingView>());
        // One frame is run with the panel open before the test looks for its buttons.
        game.stepFrames(1);
    };
}

class TwoFingers : public ::testing::TestWithParam<TwoFingerCase> {
  protected:
    GameHarness game;
};

TEST_P(TwoFingers, OnAButtonThatLeadsOnGoOnOnce) {
    const TwoFingerCase& c = GetParam();
    c.open(game);
    // Read after open, because opening may itself set whichNumber, as levelComplete does.
    const int numberBefore = whichNumber;
    engine::Sprite* button = game.spriteWithTexture(c.button);
    ASSERT_NE(button, nullptr);
    // Opening the screen has written analytics, scene and perhaps music lines; only those of the
    // two-finger tap may be counted below.
    game.trace().clear();

    game.tapNodeWithTwoFingers(*button);
    // A fade is over after 1.0 second, and the extra tenth leaves room for a second change of
    // screen to show itself.
    game.advance(1.1);  // through the fade

    EXPECT_EQ(game.screenName(), c.leadsTo);
    // If each finger had built a screen, this count and the next would be 2 where the row says 1,
    // even when both screens bear the same name.
    EXPECT_EQ(game.trace().count("analytics"), static_cast<std::size_t>(c.screensBuilt));
    EXPECT_EQ(game.trace().count("scene"), static_cast<std::size_t>(c.screensBuilt));
    // An upper limit and not an exact count, since many of these buttons leave the music as it is.
    EXPECT_LE(game.trace().count("music", {{"op", "play"}}), 1u);
    // A row with 0 expects the number unchanged. LevelCompleteNext starts at 1 and expects 2, so a
    // step taken for each finger would give 3 and fail.
    EXPECT_EQ(whichNumber, c.whichNumber ? c.whichNumber : numberBefore);
    // From page 3 Back must give page 2, and from page 1 Next must give page 2; a turn for each
    // finger would end on 1 and 3. The cast also proves that the picker is still the running
    // screen.
    if (c.page) {
        auto* picker = dynamic_cast<PickerScreen*>(game.screen());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getPage(), c.page);
    }
}

// Next differs by activity: after tracing it moves whichNumber on to 2, after a matching board it
// builds a new board and leaves the number alone. SettingsClose expects 0 screens built, because
// closing the panel returns to the board already there.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TwoFingers,
    ::testing::Values(
        TwoFingerCase{"Play", menu<MainScreen>(), "btn_play.png", "MainLevelScreen"},
        TwoFingerCase{"AbcTile", menu<MainLevelScreen>(), "learn_ABC.png", "AbcLevelScreen"},
        TwoFingerCase{"NumbersTile", menu<MainLevelScreen>(), "learn_123.png", "NumberLevelScreen"},
        TwoFingerCase{"Home", menu<MainLevelScreen>(), "btn_home.png", "MainScreen"},
        TwoFingerCase{"CapitalTracingTile", menu<AbcLevelScreen>(), "ABC_Tracing2.png", "AbcdCapital"},
        TwoFingerCase{"SmallTracingTile", menu<AbcLevelScreen>(), "abc_tracing3.png", "AbcdSmall"},
        TwoFingerCase{"LetterMatchingTile", menu<AbcLevelScreen>(), "abc_matching1.png", "MatchingView"},
        TwoFingerCase{"LetterSequenceTile", menu<AbcLevelScreen>(), "abc_sequence.png", "SequenceGame"},
        TwoFingerCase{"AbcBack", menu<AbcLevelScreen>(), "btn_back.png", "MainLevelScreen"},
        TwoFingerCase{"NumberTracingTile", menu<NumberLevelScreen>(), "123_Tracing.png", "numberTraceing"},
        TwoFingerCase{"NumberMatchingTile", menu<NumberLevelScreen>(), "123_matching.png", "MatchingView"},
        TwoFingerCase{"NumberSequenceTile", menu<NumberLevelScreen>(), "123_sequence.png", "SequenceGame"},
        TwoFingerCase{"NumbersBack", menu<NumberLevelScreen>(), "btn_back.png", "MainLevelScreen"},
        TwoFingerCase{"LetterTile", menu<AbcSelection>(), "capital_3.png", "AbcdCapital", 1, 3},
        TwoFingerCase{"NumberTile", menu<NumberSelection>(kNumberTracing), "machNumber_7.png",
                      "numberTraceing", 1, 7},
        TwoFingerCase{"PickerLevel", menu<AbcSelection>(), "btn_level.png", "AbcLevelScreen"},
        TwoFingerCase{"LetterPickerNext", menu<AbcSelection>(), "btn_next.png", "AbcSelection", 0, 0, 2},
        TwoFingerCase{"LetterPickerNextOnPageThree", pickerOnPageThree<AbcSelection>(), "btn_next.png",
                      "AbcSelection", 0, 0, 4},
        TwoFingerCase{"LetterPickerBack", pickerOnPageThree<AbcSelection>(), "btn_back.png", "AbcSelection",
                      0, 0, 2},
        TwoFingerCase{"NumberPickerBack", pickerOnPageThree<NumberSelection>(), "btn_back.png",
                      "NumberSelection", 0, 0, 2},
        TwoFingerCase{"LevelCompleteNext", levelComplete(kCapitalTracing), "btn_next.png", "AbcdCapital", 1,
                      2},
        TwoFingerCase{"LevelCompleteRetry", levelComplete(kCapitalTracing), "btn_retry.png", "AbcdCapital"},
        TwoFingerCase{"LevelCompleteHome", levelComplete(kCapitalTracing), "btn_home.png", "AbcLevelScreen"},
        TwoFingerCase{"LevelCompleteLevel", levelComplete(kCapitalTracing), "btn_level.png", "AbcSelection"},
        TwoFingerCase{"BoardCompleteNext", levelComplete(kMatchingLetters), "btn_next.png", "MatchingView"},
        TwoFingerCase{"BoardCompleteHome", levelComplete(kMatchingLetters), "btn_home.png",
                      "MainLevelScreen"},
        TwoFingerCase{"BoardCompleteLevel", levelComplete(kMatchingLetters), "btn_level.png",
                      "AbcLevelScreen"},
        TwoFingerCase{"SettingsHome", settingsOnMatching(), "btn_home.png", "MainLevelScreen"},
        TwoFingerCase{"SettingsLevel", settingsOnMatching(), "btn_level.png", "AbcLevelScreen"},
        TwoFingerCase{"SettingsClose", settingsOnMatching(), "btn_close.png", "MatchingView", 0}),
    [](const ::testing::TestParamInfo<TwoFingerCase>& test) { return std::string(test.param.name); });

// The first visit to the train: the screen the tile builds is the one that runs, so the hint that
// it alone may show comes up.
TEST(TwoFingersOnTheTrainTile, LeaveTheOneTimeHintToTheTrain) {
    GameHarness game;
    game.runScreen<AbcLevelScreen>();
    // The hint is shown once per store, so the test means something only if the key is not yet
    // set.
    ASSERT_FALSE(readKey(kSequenceHintShownKey));
    game.tapNodeWithTwoFingers(*game.spriteWithTexture("abc_sequence.png"));
    // One second for the fade, then 4.2 more for the hint to come up on the running train.
    game.advance(1.0 + 4.2);
    ASSERT_EQ(game.screenName(), "SequenceGame");
    // The pointer is taken after the wait, so it is the train that is running and not merely one
    // that was built.
    const auto* train = dynamic_cast<SequenceGame*>(game.screen());
    ASSERT_NE(train->getHintHand(), nullptr);
    EXPECT_TRUE(train->getHintHand()->isVisible());
}

}  // namespace

}  // namespace game
