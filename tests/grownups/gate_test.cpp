// The gate before the grown-ups' page: the way in from the main menu, a question a child who
// cannot read does not answer by tapping, three tries, and the ways back.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "app/design_scaling.h"
#include "engine/random/random.h"
#include "grownups/gate_question.h"
#include "tests/grownups/grown_ups_fixture.h"

namespace game {
namespace {

using game::GateQuestion;
using Step = GateQuestion::Step;

struct WrongAnswer {
    const char* name;
    std::vector<int> keys;  // the last one makes the answer wrong
};

// For "7, 2, 9": every way an answer goes wrong, at each digit.
const std::vector<WrongAnswer> kWrongAnswers{
    {"AnotherFirstDigit", {2}},
    {"ADigitOfTheQuestionTooEarly", {9}},
    {"TheFirstDigitTwice", {7, 7}},
    {"SkippingTheMiddleDigit", {7, 9}},
    {"AWrongLastDigit", {7, 2, 8}},
    {"TheFirstDigitAgainAtTheEnd", {7, 2, 7}},
    {"Zero", {0}},
};

class WrongAnswerTest : public ::testing::TestWithParam<WrongAnswer> {};

// A wrong digit makes the answer wrong at once, whatever came before it; the next answer starts
// afresh, and the right one still opens the gate after two wrong ones.
TEST_P(WrongAnswerTest, IsWrongAtItsLastKeyAndTheNextTryStartsAfresh) {
    GateQuestion question({7, 2, 9});
    const std::vector<int>& keys = GetParam().keys;
    for (int round = 1; round <= 2; ++round) {
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) EXPECT_EQ(question.press(keys[i]), Step::going);
        EXPECT_EQ(question.press(keys.back()), Step::wrong);
        EXPECT_EQ(question.getEntered(), 0);
        EXPECT_EQ(question.getWrongAnswers(), round);
    }
    EXPECT_EQ(question.press(7), Step::going);
    EXPECT_EQ(question.press(2), Step::going);
    EXPECT_EQ(question.press(9), Step::right);
    EXPECT_TRUE(question.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Gate, WrongAnswerTest, ::testing::ValuesIn(kWrongAnswers),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GateQuestion, TheThirdWrongAnswerRefusesEveryKeyAfterIt) {
    GateQuestion question({7, 2, 9});
    EXPECT_EQ(question.press(1), Step::wrong);
    EXPECT_EQ(question.press(7), Step::going);
    EXPECT_EQ(question.press(1), Step::wrong);
    EXPECT_EQ(question.press(7), Step::going);
    EXPECT_EQ(question.press(2), Step::going);
    EXPECT_EQ(question.press(1), Step::refused);
    for (const int digit : {7, 2, 9}) EXPECT_EQ(question.press(digit), Step::refused);
    EXPECT_FALSE(question.isOpen());
}

// Three different digits of 0 to 9, each order as likely, written and never spoken.
TEST(GateQuestion, DrawsThreeDifferentDigits) {
    engine::reseedRandom(5);
    std::set<std::vector<int>> seen;
    for (int draw = 0; draw < 2000; ++draw) {
        const auto digits = GateQuestion::draw().getDigits();
        EXPECT_EQ(std::set<int>(digits.begin(), digits.end()).size(), 3u);
        for (const int d : digits) EXPECT_TRUE(d >= 0 && d <= 9);
        seen.insert({digits.begin(), digits.end()});
    }
    EXPECT_GT(seen.size(), 600u) << "most of the 720 questions come up in 2000 draws";
    EXPECT_EQ(GateQuestion({7, 2, 9}).text(), "Tap the numbers 7, 2, 9 in that order");
}

class GateScreenTest : public GrownUpsTest {};

// Only a finger that rests on the padlock for the whole hold opens the gate; a tap, a shorter
// rest and a finger that slides off do not.
TEST_F(GateScreenTest, TheMainMenuOpensTheGateOnlyToAFingerThatRestsOnThePadlock) {
    MainScreen* menu = game.runScreen<MainScreen>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getGrownUpsButton(), nullptr);
    const engine::Vec2 padlock = game.windowPixelOf(*menu->getGrownUpsButton());
    game.tap(padlock.x, padlock.y);
    game.advance(3.0);
    EXPECT_EQ(game.screenName(), "MainScreen");

    game.touchDown(padlock.x, padlock.y);
    game.advance(MainScreen::kGrownUpsHoldSeconds - 0.2);
    game.touchUp(padlock.x, padlock.y);
    game.advance(3.0);
    EXPECT_EQ(game.screenName(), "MainScreen");

    game.touchDown(padlock.x, padlock.y);
    game.advance(0.5);
    game.touchMove(padlock.x - 200, padlock.y - 200);
    game.advance(3.0);
    EXPECT_EQ(game.screenName(), "MainScreen");

    game.touchDown(padlock.x, padlock.y, 2);
    game.advance(MainScreen::kGrownUpsHoldSeconds + 0.05);
    game.touchUp(padlock.x, padlock.y, 2);
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "GrownUpGate");
    EXPECT_EQ(game.trace().count("analytics", {{"name", "GrownUpGate"}}), 0u);
}

// A second finger that taps play while the first rests on the padlock sends the child to play,
// and the hold, when it is over, opens nothing more.
TEST_F(GateScreenTest, APadlockHeldWhilePlayIsTappedLeavesOnce) {
    MainScreen* menu = game.runScreen<MainScreen>();
    ASSERT_NE(menu, nullptr);
    game.advance(1.0);  // the play button's pop-in
    const engine::Vec2 padlock = game.windowPixelOf(*menu->getGrownUpsButton());
    game.touchDown(padlock.x, padlock.y, 0);
    game.advance(MainScreen::kGrownUpsHoldSeconds - 0.2);  // the hold is over during the fade
    const engine::Vec2 play = game.windowPixel(designPoint(512, 201));
    game.tap(play.x, play.y, 1);
    game.advance(2.5);
    EXPECT_EQ(game.screenName(), "MainLevelScreen");
    EXPECT_EQ(game.trace().count("scene", {{"screen", "GrownUpGate"}}), 0u);
}

TEST_F(GateScreenTest, TheRightDigitsOpenThePage) {
    game::GrownUpGate* gate = holdIntoTheGate();
    ASSERT_NE(gate, nullptr);
    const auto digits = gate->getQuestion().getDigits();
    tapDigits({digits[0], digits[1]});
    EXPECT_EQ(game.screenName(), "GrownUpGate");
    tapDigits({digits[2]});
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "ProgressPage");
}

TEST_F(GateScreenTest, ThreeWrongAnswersGoBackToTheMainMenu) {
    game::GrownUpGate* gate = holdIntoTheGate();
    ASSERT_NE(gate, nullptr);
    const auto digits = gate->getQuestion().getDigits();
    const int wrong = (digits[0] + 1) % 10 == digits[1] ? (digits[0] + 2) % 10 : (digits[0] + 1) % 10;
    tapDigits({digits[0], wrong});
    tapDigits({wrong});
    EXPECT_EQ(game.screenName(), "GrownUpGate");
    EXPECT_EQ(gate->getQuestion().getWrongAnswers(), 2);
    tapDigits({digits[0], digits[1], wrong == digits[2] ? (wrong + 1) % 10 : wrong});
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "MainScreen");
}

// A window that changes size (full screen and back) lays the gate out again with the same
// question, the digits given so far and the tries used.
TEST_F(GateScreenTest, ALaidOutAgainGateKeepsTheAnswerSoFar) {
    GrownUpGate* gate = holdIntoTheGate();
    ASSERT_NE(gate, nullptr);
    const auto digits = gate->getQuestion().getDigits();
    tapDigits({(digits[0] + 1) % 10 == digits[1] ? (digits[0] + 2) % 10 : (digits[0] + 1) % 10});
    tapDigits({digits[0]});
    game.run(gate->rebuildScene());
    auto* again = dynamic_cast<GrownUpGate*>(game.screen());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getQuestion().getDigits(), digits);
    EXPECT_EQ(again->getQuestion().getEntered(), 1);
    EXPECT_EQ(again->getQuestion().getWrongAnswers(), 1);
    tapDigits({digits[1], digits[2]});
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "ProgressPage");
}

TEST_F(GateScreenTest, TheBackButtonAndTheBackKeyLeadToTheMainMenu) {
    game::GrownUpGate* gate = holdIntoTheGate();
    ASSERT_NE(gate, nullptr);
    game.tapNode(*gate->getBackButton());
    game.stepFrames(2);
    EXPECT_EQ(game.screenName(), "MainScreen");

    ASSERT_NE(holdIntoTheGate(), nullptr);
    game.pressBack();
    game.stepFrames(2);
    EXPECT_EQ(game.screenName(), "MainScreen");
}

// A child on the gate taps anywhere, fast or slow, with one finger or two. Three wrong answers
// send it to the main menu, from where taps never come back (the padlock wants a resting
// finger), and the page never opens, wherever the taps lead.
class RandomTapsTest : public GrownUpsTest {
  protected:
    RandomTapsTest() : GrownUpsTest(384, 288) {}
};

TEST_F(RandomTapsTest, TenThousandRandomTapsNeverOpenThePage) {
    ASSERT_NE(holdIntoTheGate(), nullptr);
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> x(0, 384);
    std::uniform_real_distribution<float> y(0, 288);
    std::uniform_int_distribution<int> pause(0, 12);
    int onTheGate = 0;
    for (int tap = 0; tap < 10000; ++tap) {
        if (game.screenName() == "GrownUpGate") ++onTheGate;
        const float tx = x(random);
        const float ty = y(random);
        if (tap % 7 == 0) {
            game.touchDown(tx, ty, 0);
            game.touchDown(x(random), y(random), 1);
            game.stepFrames(1);
            game.touchUp(tx, ty, 0);
            game.touchUp(tx, ty, 1);
        } else {
            game.tap(tx, ty);
        }
        game.stepFrames(pause(random));
        ASSERT_NE(game.screenName(), "ProgressPage") << "after tap " << tap;
    }
    EXPECT_GT(onTheGate, 10) << "the taps began on the gate";
}

}  // namespace
}  // namespace game
