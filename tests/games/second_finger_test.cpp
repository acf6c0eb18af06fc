// Children play with more than one finger: a palm resting on the glass, a thumb on the edge, two
// fingers landing together. On the boards the finger that starts a gesture (a line, a carried
// picture) owns it until it lifts; a popup that comes up takes every gesture back first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/design_scaling.h"
#include "app/persistent_keys.h"
#include "app/popup_tags.h"
#include "engine/core/director.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "tests/games/game_play.h"
#include "tracing/file_names.h"

namespace game {

namespace {

constexpr int kPalm = 5;

engine::InputQueue& input() {
    return engine::Director::getInstance().getInputQueue();
}

// A board of either game on a small window, with what a test needs to touch it.
class Board {
  public:
    explicit Board(int activity, bool hintNeverShown = false, std::uint32_t seed = 1) : game(512, 384, seed) {
        if (!hintNeverShown) writeKey(kSequenceHintShownKey, true);
        whichGame = activity;
        if (activity == kMatchingLetters || activity == kMatchingNumbers) {
            matching = game.runScreen<MatchingView>();
        } else {
            sequence = game.runScreen<SequenceGame>();
            game.advance(4.05);  // the train drives in
        }
    }

    // ---- the matching board ----
    engine::Vec2 left(int row) const { return pixelAt(game, *matching->getLeftItems()[index(row)]); }
    engine::Vec2 right(int row) const { return pixelAt(game, *matching->getRightItems()[index(row)]); }
    int partnerOf(int leftRow) const {
        const auto& values = matching->getRightValues();
        return static_cast<int>(std::ranges::find(values, matching->getLeftValues()[index(leftRow)]) -
                                values.begin());
    }
    std::string voiceOfRow(int leftRow) const {
        return numberedFileName("sound_1_%d.mp3", matching->getLeftValues()[index(leftRow)]);
    }
    // Where the finger's line ends, as a window pixel.
    engine::Vec2 lineEnd(int touchId) const {
        const engine::Sprite* line = matching->getOpenLine(touchId);
        return game.windowPixel(line->convertToWorldSpace({line->getContentSize().width / 2, 0.0f}));
    }
    std::size_t lines() const { return game.findByTexture("line.png").size(); }

    // ---- the train ----
    engine::Sprite& option(int j) const { return *sequence->getOptionItems()[index(j)]; }
    engine::Vec2 optionPixel(int j) const { return pixelAt(game, option(j)); }
    int missingOption() const {
        const auto& values = sequence->getOptionValues();
        return static_cast<int>(std::ranges::find(values, sequence->getMissingValue()) - values.begin());
    }
    int wrongOption() const { return (missingOption() + 1) % SequenceGame::kOptions; }
    engine::Vec2 emptyWagonPixel() const {
        const int wagon = sequence->getMissingValue() - sequence->getStartValue();
        return game.windowPixelOf(*sequence->getWagonItems()[index(wagon)]);
    }
    // Puts the finger on option j and carries it there, without lifting it.
    void pickUp(int finger, int j, engine::Vec2 to) {
        const engine::Vec2 from = optionPixel(j);
        game.touchDown(from.x, from.y, finger);
        move(finger, from, to);
    }
    bool isHome(int j) const {
        return option(j).getPosition() == sequence->getHome(j) &&
               option(j).getScale() == designScaleTimes(0.6);
    }

    // ---- both ----
    // A place on no picture: the bottom-left corner of the window.
    engine::Vec2 nowhere() const { return {6.0f, game.windowSize().height - 6.0f}; }
    engine::Vec2 settingsButton() const {
        return game.windowPixelOf(*game.spriteWithTexture("btn_settings.png"));
    }
    // Moves the finger there in a few frames, without lifting it.
    void move(int finger, engine::Vec2 from, engine::Vec2 to, int frames = 8) {
        for (int frame = 1; frame <= frames; ++frame) {
            const float t = static_cast<float>(frame) / static_cast<float>(frames);
            game.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, finger);
        }
    }
    void closeSettings() {
        game.tapNode(*game.spriteWithTexture("btn_close.png"));
        game.advance(0.1);
        ASSERT_EQ(game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
    }
    std::size_t clicks() { return plays(game, "btn_click.mp3"); }

    static std::size_t index(int i) { return static_cast<std::size_t>(i); }

    mutable GameHarness game;
    MatchingView* matching = nullptr;
    SequenceGame* sequence = nullptr;
};

// ---- the faults, one case each ----

struct FingerCase {
    const char* name;
    int activity;
    bool hintNeverShown;
    std::function<void(Board&)> play;  // plays the fault's moves and checks what must hold
};

void PrintTo(const FingerCase& c, std::ostream* out) {
    *out << c.name;
}

// Finger 1 rests on the window while finger 0 draws a line: its twitch does not swing the line
// to it, its lift does not take the line away, and finger 0 still joins.
void restingFingerWhileALineIsDrawn(Board& b) {
    b.game.touchDown(b.left(0).x, b.left(0).y, 0);
    const engine::Vec2 palm = b.nowhere();
    b.game.touchDown(palm.x, palm.y, 1);
    b.move(0, b.left(0), {256, 200});
    b.game.touchMove(palm.x + 2, palm.y, 1);
    EXPECT_NEAR(b.lineEnd(0).x, 256.0f, 1.0f);
    EXPECT_NEAR(b.lineEnd(0).y, 200.0f, 1.0f);
    b.game.touchUp(palm.x + 2, palm.y, 1);
    ASSERT_NE(b.matching->getOpenLine(0), nullptr);
    b.move(0, {256, 200}, b.right(b.partnerOf(0)));
    EXPECT_EQ(b.matching->getJoinedPairs(), 1);
    EXPECT_EQ(plays(b.game, b.voiceOfRow(0)), 1u);
    b.game.touchUp(b.right(b.partnerOf(0)).x, b.right(b.partnerOf(0)).y, 0);
    EXPECT_EQ(b.lines(), 1u);
}

// A second finger on the picture a line starts from draws nothing and ends nothing.
void secondFingerOnALinesPicture(Board& b) {
    b.game.touchDown(b.left(1).x, b.left(1).y, 0);
    const std::size_t clicks = b.clicks();
    b.game.touchDown(b.left(1).x, b.left(1).y, 1);
    EXPECT_EQ(b.lines(), 1u);
    EXPECT_EQ(b.clicks(), clicks);
    b.move(1, b.left(1), b.right(b.partnerOf(1)));
    EXPECT_EQ(b.matching->getJoinedPairs(), 0) << "the second finger owns no line";
    b.game.touchUp(b.right(b.partnerOf(1)).x, b.right(b.partnerOf(1)).y, 1);
    EXPECT_EQ(b.lines(), 1u);
    b.move(0, b.left(1), b.right(b.partnerOf(1)));
    EXPECT_EQ(b.matching->getJoinedPairs(), 1);
}

// Settings opened by a second finger mid-line: the line goes before the panel shows; after the
// panel closes no stub hangs from the picture, and lines are drawn as before.
void settingsOpenedMidLine(Board& b) {
    b.game.touchDown(b.left(2).x, b.left(2).y, 0);
    b.move(0, b.left(2), {256, 200});
    b.game.tap(b.settingsButton().x, b.settingsButton().y, 1);
    ASSERT_NE(b.game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
    b.game.stepFrames(1);
    EXPECT_EQ(b.lines(), 0u);
    b.closeSettings();
    b.move(0, {256, 200}, b.right(b.partnerOf(2)));
    EXPECT_EQ(b.lines(), 0u) << "the finger that drew before the panel draws nothing now";
    EXPECT_EQ(b.matching->getJoinedPairs(), 0);
    b.game.touchUp(b.right(b.partnerOf(2)).x, b.right(b.partnerOf(2)).y, 0);
    b.game.drag(b.left(2).x, b.left(2).y, b.right(b.partnerOf(2)).x, b.right(b.partnerOf(2)).y, 0.2);
    EXPECT_EQ(b.matching->getJoinedPairs(), 1);
}

// Finger 1 rests on the window while finger 0 carries a picture: its twitch does not pull the
// picture to it, its lift does not drop it, and finger 0 still fills the wagon.
void restingFingerWhileAPictureIsCarried(Board& b) {
    const int j = b.missingOption();
    b.game.touchDown(b.optionPixel(j).x, b.optionPixel(j).y, 0);
    const engine::Vec2 palm = b.nowhere();
    b.game.touchDown(palm.x, palm.y, 1);
    b.move(0, b.optionPixel(j), {256, 150});
    b.game.touchMove(palm.x + 2, palm.y, 1);
    EXPECT_EQ(b.game.windowPixelOf(b.option(j)), engine::Vec2(256, 150));
    b.game.touchUp(palm.x + 2, palm.y, 1);
    EXPECT_EQ(b.sequence->getDragIndex(0), j);
    EXPECT_EQ(b.option(j).getNumberOfRunningActions(), 0u) << "not dropped";
    b.move(0, {256, 150}, b.emptyWagonPixel());
    b.game.touchUp(b.emptyWagonPixel().x, b.emptyWagonPixel().y, 0);
    EXPECT_TRUE(b.sequence->isSolved());
}

// A second finger on a carried picture is ignored: it neither takes the picture nor changes the
// place the picture goes back to, so a wrong drop sends it home, not to where it was touched.
void secondFingerOnACarriedPicture(Board& b) {
    const int j = b.wrongOption();
    b.pickUp(0, j, {256, 60});
    const std::size_t clicks = b.clicks();
    b.game.touchDown(256, 60, 1);
    EXPECT_EQ(b.clicks(), clicks);
    EXPECT_EQ(b.sequence->getDragIndex(1), -1);
    b.move(1, {256, 60}, {400, 60});
    EXPECT_EQ(b.game.windowPixelOf(b.option(j)), engine::Vec2(256, 60));
    b.game.touchUp(400, 60, 1);
    EXPECT_EQ(b.sequence->getDragIndex(0), j);
    b.game.touchUp(256, 60, 0);
    b.game.advance(0.7);
    EXPECT_TRUE(b.isHome(j));
}

// Settings opened by a second finger mid-carry: the picture goes home, back to its size, before
// the panel shows; after the panel closes the finger that carried it moves nothing.
void settingsOpenedMidCarry(Board& b) {
    const int j = b.wrongOption();
    b.pickUp(0, j, {256, 150});
    b.game.tap(b.settingsButton().x, b.settingsButton().y, 1);
    ASSERT_NE(b.game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
    EXPECT_EQ(b.sequence->getDragIndex(0), -1);
    b.game.advance(0.7);
    EXPECT_TRUE(b.isHome(j));
    b.closeSettings();
    b.move(0, {256, 150}, {300, 100});
    EXPECT_TRUE(b.isHome(j));
    b.game.touchUp(300, 100, 0);
    b.game.advance(0.1);
    EXPECT_TRUE(b.isHome(j));
}

// The level complete screen comes while a second finger still carries a picture: the picture
// goes home before the screen shows.
void levelCompleteWhileAPictureIsCarried(Board& b) {
    const int wrong = b.wrongOption();
    b.pickUp(1, wrong, {256, 60});
    const int right = b.missingOption();
    b.game.drag(b.optionPixel(right).x, b.optionPixel(right).y, b.emptyWagonPixel().x, b.emptyWagonPixel().y,
                0.2);
    b.game.advance(1.0);
    ASSERT_NE(b.game.screen()->getChildByTag(kLevelCompleteTag), nullptr);
    EXPECT_EQ(b.sequence->getDragIndex(1), -1);
    b.game.advance(0.7);
    EXPECT_TRUE(b.isHome(wrong));
}

// On the first board the hint hand shows; a wrong drop after the right one does not bring it
// back over the solved board.
void wrongDropAfterTheRightOne(Board& b) {
    b.game.advance(0.1);
    ASSERT_NE(b.sequence->getHintHand(), nullptr);
    const int wrong = b.wrongOption();
    b.pickUp(1, wrong, {256, 60});
    const int right = b.missingOption();
    b.game.drag(b.optionPixel(right).x, b.optionPixel(right).y, b.emptyWagonPixel().x, b.emptyWagonPixel().y,
                0.2);
    ASSERT_TRUE(b.sequence->isSolved());
    b.game.touchUp(256, 60, 1);
    EXPECT_FALSE(b.sequence->getHintHand()->isVisible());
    b.game.advance(2.0);
    EXPECT_FALSE(b.sequence->getHintHand()->isVisible());
}

// Solves the board with finger 0.
void solve(Board& b) {
    if (b.matching) {
        for (int row = 0; row < MatchingView::kRows; ++row) {
            const engine::Vec2 to = b.right(b.partnerOf(row));
            b.game.drag(b.left(row).x, b.left(row).y, to.x, to.y, 0.2);
        }
    } else {
        const int j = b.missingOption();
        b.game.drag(b.optionPixel(j).x, b.optionPixel(j).y, b.emptyWagonPixel().x, b.emptyWagonPixel().y,
                    0.2);
    }
}

// In the second between the solving move and the level complete screen, the settings button
// answers with its pulse and click, and opens nothing.
void settingsButtonJustAfterTheSolve(Board& b) {
    solve(b);
    const std::size_t clicks = b.clicks();
    b.game.tapNode(*b.game.spriteWithTexture("btn_settings.png"));
    EXPECT_EQ(b.clicks(), clicks + 1);
    EXPECT_GT(b.game.spriteWithTexture("btn_settings.png")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b.game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
    b.game.advance(1.0);
    EXPECT_NE(b.game.screen()->getChildByTag(kLevelCompleteTag), nullptr);
}

class SecondFinger : public ::testing::TestWithParam<FingerCase> {};

TEST_P(SecondFinger, LeavesTheGestureToTheFingerThatStartedIt) {
    Board board(GetParam().activity, GetParam().hintNeverShown);
    GetParam().play(board);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SecondFinger,
    ::testing::Values(
        FingerCase{"MatchingRestingFinger", kMatchingLetters, false, restingFingerWhileALineIsDrawn},
        FingerCase{"MatchingSecondFingerOnALinesPicture", kMatchingLetters, false,
                   secondFingerOnALinesPicture},
        FingerCase{"MatchingSettingsMidLine", kMatchingLetters, false, settingsOpenedMidLine},
        FingerCase{"MatchingSettingsJustAfterTheSolve", kMatchingNumbers, false,
                   settingsButtonJustAfterTheSolve},
        FingerCase{"TrainRestingFinger", kSequenceLetters, false, restingFingerWhileAPictureIsCarried},
        FingerCase{"TrainSecondFingerOnACarriedPicture", kSequenceLetters, false,
                   secondFingerOnACarriedPicture},
        FingerCase{"TrainSettingsMidCarry", kSequenceNumbers, false, settingsOpenedMidCarry},
        FingerCase{"TrainLevelCompleteMidCarry", kSequenceLetters, false,
                   levelCompleteWhileAPictureIsCarried},
        FingerCase{"TrainWrongDropAfterTheRightOne", kSequenceLetters, true, wrongDropAfterTheRightOne},
        FingerCase{"TrainSettingsJustAfterTheSolve", kSequenceNumbers, false,
                   settingsButtonJustAfterTheSolve}),
    [](const ::testing::TestParamInfo<FingerCase>& test) { return std::string(test.param.name); });

// ---- a palm on the glass ----

// The effects heard while finger 0 solves the board (with a palm down in the corner the whole
// time, twitching with every move of finger 0), until the level complete screen has come.
std::vector<std::pair<double, std::string>> heardWhileSolving(int activity, bool palm) {
    Board b(activity);
    b.game.trace().clear();
    const engine::Vec2 rest = b.nowhere();
    if (palm) input().pushTouch(engine::TouchPhase::Began, kPalm, rest);
    int twitches = 0;
    // Every frame of finger 0's play, the palm moves a pixel or two and back.
    const auto twitch = [&] {
        if (!palm) return;
        const float off = ++twitches % 2 == 0 ? 0.0f : 2.0f;
        input().pushTouch(engine::TouchPhase::Moved, kPalm, {rest.x + off, rest.y - off});
    };
    const auto frame = [&] {
        twitch();
        b.game.stepFrames(1);
    };
    const auto finger = [&](engine::TouchPhase phase, engine::Vec2 at) {
        input().pushTouch(phase, 0, at);
        frame();
    };
    const auto drag = [&](engine::Vec2 from, engine::Vec2 to) {
        finger(engine::TouchPhase::Began, from);
        for (int step = 1; step <= 12; ++step)
            finger(engine::TouchPhase::Moved, from + (to - from) * (step / 12.0f));
        finger(engine::TouchPhase::Ended, to);
    };
    if (b.matching) {
        for (int row = 0; row < MatchingView::kRows; ++row) drag(b.left(row), b.right(b.partnerOf(row)));
        EXPECT_EQ(b.matching->getJoinedPairs(), MatchingView::kRows);
    } else {
        drag(b.optionPixel(b.wrongOption()), b.emptyWagonPixel());
        for (int wait = 0; wait < 40; ++wait) frame();  // the wrong picture jumps back
        drag(b.optionPixel(b.missingOption()), b.emptyWagonPixel());
        EXPECT_TRUE(b.sequence->isSolved());
    }
    for (int wait = 0; wait < 90; ++wait) frame();
    EXPECT_NE(b.game.screen()->getChildByTag(kLevelCompleteTag), nullptr);
    if (palm) input().pushTouch(engine::TouchPhase::Ended, kPalm, rest);
    b.game.stepFrames(1);

    std::vector<std::pair<double, std::string>> heard;
    for (const TraceLine& line : b.game.trace().find("effect", {{"op", "play"}}))
        heard.emplace_back(line.t, line.field("file").value_or(""));
    return heard;
}

class Palm : public ::testing::TestWithParam<int> {};

TEST_P(Palm, DownAndTwitchingForAWholeBoardChangesNothingFingerZeroDoes) {
    const auto without = heardWhileSolving(GetParam(), false);
    const auto with = heardWhileSolving(GetParam(), true);
    EXPECT_GT(without.size(), 4u);
    EXPECT_EQ(with, without);
}

INSTANTIATE_TEST_SUITE_P(Boards, Palm, ::testing::Values(kMatchingLetters, kSequenceNumbers),
                         [](const auto& test) {
                             return test.param == kMatchingLetters ? "Matching" : "Train";
                         });

}  // namespace

}  // namespace game
