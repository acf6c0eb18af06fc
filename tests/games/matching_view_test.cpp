/*
 * Tests the matching game at two levels. The first part creates hundreds of boards straight from
 * seeds, without touching them, and checks their values and pictures. The second part opens a
 * board in a harness, presses and drags on its pictures at window pixels, and reads the outcome
 * from the view's getters, the sprites on the screen and the count of sounds played. Rows are
 * paired through the view's values, because each column has an order of its own. Where a line
 * should be gone, at least one frame runs between the touch and the check.
 */
#include "games/matching_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "app/popup_tags.h"
#include "engine/core/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/random/random.h"
#include "tests/games/game_play.h"
#include "tracing/file_names.h"

namespace game {

namespace {

constexpr int kRows = MatchingView::kRows;

// ---- the boards ----

struct BoardCase {
    const char* name;
    int code;
    // Both the highest value allowed and the number of different values that must turn up, as
    // values start at 1.
    int valueCount;
    const char* leftPicture;
    const char* rightPicture;  // for numbers formatted with the value and a variant
};

class Boards : public ::testing::TestWithParam<BoardCase> {
  protected:
    GameHarness game;
};

// Many boards, each built from its own seed: the values are distinct, in range and shown by the
// right pictures; the right column holds the same values in an order of its own.
TEST_P(Boards, HoldFourDistinctValuesInRangeAndAnIndependentRightOrder) {
    const BoardCase& c = GetParam();
    // The create call takes no argument, so the kind of game reaches it through this variable,
    // which has to be set before the first board is built.
    whichGame = c.code;
    std::set<int> seenValues;
    std::set<int> rowsOfFirstValue;
    std::set<int> variants;
    int sameOrder = 0;
    constexpr int kBoards = 240;
    for (std::uint32_t seed = 1; seed <= kBoards; ++seed) {
        engine::reseedRandom(seed);
        std::unique_ptr<MatchingView> view = MatchingView::create();
        ASSERT_NE(view, nullptr);
        const auto& left = view->getLeftValues();
        const auto& right = view->getRightValues();

        EXPECT_EQ(std::set<int>(left.begin(), left.end()).size(), static_cast<std::size_t>(kRows))
            << "seed " << seed;
        EXPECT_TRUE(std::is_permutation(left.begin(), left.end(), right.begin())) << "seed " << seed;
        for (int row = 0; row < kRows; ++row) {
            const auto i = static_cast<std::size_t>(row);
            EXPECT_GE(left[i], 1);
            EXPECT_LE(left[i], c.valueCount);
            seenValues.insert(left[i]);
            ASSERT_NE(view->getLeftItems()[i], nullptr);
            ASSERT_NE(view->getRightItems()[i], nullptr);
            EXPECT_EQ(view->getLeftItems()[i]->getTextureFileName(),
                      numberedFileName(c.leftPicture, left[i]));
            const std::string shown = view->getRightItems()[i]->getTextureFileName();
            if (c.code == kMatchingNumbers) {
                int value = 0, variant = 0;
                // Both numbers have to be read: obj_7_3.png gives the value 7 and the variant 3,
                // and the call returns 2. The variant is free within 1 to 5, so the name cannot be
                // built beforehand and compared as in the other branch.
                ASSERT_EQ(std::sscanf(shown.c_str(), c.rightPicture, &value, &variant), 2) << shown;
                EXPECT_EQ(value, right[i]);
                EXPECT_GE(variant, 1);
                EXPECT_LE(variant, 5);
                variants.insert(variant);
            } else {
                EXPECT_EQ(shown, numberedFileName(c.rightPicture, right[i]));
            }
        }
        // The index in the right column of the value at the top left: left 5 9 2 7 and right 9 7 5
        // 2 give 2. Over all boards the set must grow to 0, 1, 2 and 3.
        rowsOfFirstValue.insert(
            static_cast<int>(std::find(right.begin(), right.end(), left[0]) - right.begin()));
        if (left == right) ++sameOrder;
    }
    EXPECT_EQ(seenValues.size(), static_cast<std::size_t>(c.valueCount))
        << "every value turns up on some board";
    EXPECT_EQ(rowsOfFirstValue.size(), static_cast<std::size_t>(kRows))
        << "the top left value lands on every row";
    EXPECT_GT(sameOrder, 0) << "the two orders may happen to be equal";
    // Four values have 24 orders, so if all are equally likely about 240 / 24 = 10 boards have
    // equal columns. The limit of 240 / 8 = 30 leaves room for chance, yet fails when the right
    // column often copies the left.
    EXPECT_LT(sameOrder, kBoards / 8) << "but mostly they differ";
    if (c.code == kMatchingNumbers) {
        EXPECT_EQ(variants.size(), 5u) << "every object variant turns up";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Boards,
    ::testing::Values(BoardCase{"Letters", kMatchingLetters, 26, "capital_%d.png", "small_%d.png"},
                      BoardCase{"Numbers", kMatchingNumbers, 10, "machNumber_%d.png", "obj_%d_%d.png"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- drawing lines ----

class Lines : public ::testing::Test {
  protected:
    void SetUp() override {
        view = openGame<MatchingView>(game, kMatchingLetters);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // view without checking it again.
        ASSERT_NE(view, nullptr);
    }

    engine::Vec2 leftPixel(int row) const {
        return pixelAt(game, *view->getLeftItems()[static_cast<std::size_t>(row)]);
    }
    engine::Vec2 rightPixel(int row) const {
        return pixelAt(game, *view->getRightItems()[static_cast<std::size_t>(row)]);
    }
    // The right row of the partner of a left row, or of any other value.
    int partnerRow(int leftRow) const {
        // If the value were absent, find would give the end and the result would be kRows, which
        // is no valid row; the board tests above check that each value has its partner.
        const auto& right = view->getRightValues();
        const int value = view->getLeftValues()[static_cast<std::size_t>(leftRow)];
        return static_cast<int>(std::find(right.begin(), right.end(), value) - right.begin());
    }
    // The values are distinct, so the row after the partner holds another one. The remainder wraps
    // the last row to the first: a partner on row 3 gives (3 + 1) % 4 = 0.
    int wrongRow(int leftRow) const { return (partnerRow(leftRow) + 1) % kRows; }

    // Counts open and joined lines alike, as both are drawn with the same picture.
    std::size_t linesOnBoard() const { return game.findByTexture("line.png").size(); }
    std::string voiceOf(int value) const { return numberedFileName("sound_1_%d.mp3", value); }
    int leftValue(int row) const { return view->getLeftValues()[static_cast<std::size_t>(row)]; }

    // Where a line ends, in world coordinates: the middle of the picture's far edge.
    engine::Vec2 lineEnd(const engine::Sprite& line) const {
        // Callers pass the result through windowPixel before they compare it with a finger's
        // place, which is in window pixels.
        return line.convertToWorldSpace({line.getContentSize().width / 2, 0.0f});
    }

    void join(int leftRow) {
        const engine::Vec2 from = leftPixel(leftRow), to = rightPixel(partnerRow(leftRow));
        game.drag(from.x, from.y, to.x, to.y, 0.3);
    }

    // A small window: the frames draw four times faster, and the layout is scaled by a half.
    mutable GameHarness game{512, 384};
    MatchingView* view = nullptr;
};

TEST_F(Lines, ALiftWithoutAJoinRemovesTheLine) {
    const engine::Vec2 left = leftPixel(1);
    game.touchDown(left.x, left.y);
    EXPECT_EQ(linesOnBoard(), 1u);
    EXPECT_NE(view->getOpenLine(), nullptr);
    game.touchUp(left.x, left.y);
    // A frame passes before the count, so that a line taken off the board with the next frame is
    // gone from it.
    game.stepFrames(1);
    EXPECT_EQ(linesOnBoard(), 0u);
    EXPECT_EQ(view->getOpenLine(), nullptr);
}

TEST_F(Lines, TheLineFollowsTheFinger) {
    const engine::Vec2 left = leftPixel(0);
    const engine::Vec2 middle{256, 300};
    carry(game, left, middle);
    const engine::Vec2 end = game.windowPixel(lineEnd(*view->getOpenLine()));
    EXPECT_NEAR(end.x, middle.x, 1.0f);
    EXPECT_NEAR(end.y, middle.y, 1.0f);
}

TEST_F(Lines, AWrongPartnerDoesNothingAndTheLineKeepsFollowing) {
    const engine::Vec2 wrong = rightPixel(wrongRow(2));
    carry(game, leftPixel(2), wrong);
    EXPECT_EQ(view->getJoinedPairs(), 0);
    EXPECT_EQ(plays(game, voiceOf(leftValue(2))), 0u);
    EXPECT_TRUE(game.findByType("ParticleSystem").empty());
    ASSERT_NE(view->getOpenLine(), nullptr);
    const engine::Vec2 end = game.windowPixel(lineEnd(*view->getOpenLine()));
    EXPECT_NEAR(end.x, wrong.x, 1.0f);
    game.touchUp(wrong.x, wrong.y);
    game.stepFrames(1);
    EXPECT_EQ(linesOnBoard(), 0u);
}

TEST_F(Lines, AJoinSnapsOnThePartnerSaysItsNameBurstsAndStays) {
    const int partner = partnerRow(3);
    const engine::Vec2 target = rightPixel(partner);
    // Over the partner, off its centre: the line still ends exactly on the centre.
    carry(game, leftPixel(3), {target.x + 20, target.y - 20});
    EXPECT_EQ(view->getJoinedPairs(), 1);
    EXPECT_EQ(view->getOpenLine(), nullptr);
    EXPECT_EQ(plays(game, voiceOf(leftValue(3))), 1u);
    const auto bursts = game.findByType("ParticleSystem");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getPosition(),
              view->getRightItems()[static_cast<std::size_t>(partner)]->getPosition());

    // After the join the finger wanders off and lifts. The line has been let go by then, so
    // neither may move it or take it away.
    game.touchMove(50, 50);
    game.touchUp(50, 50);
    game.stepFrames(1);
    const auto lines = game.findByTexture("line.png");
    ASSERT_EQ(lines.size(), 1u);
    const engine::Vec2 end = game.windowPixel(lineEnd(*lines[0]));
    // The finger stopped 20 pixels off in both directions, so a tolerance of half a pixel tells a
    // line on the centre from one that merely followed the finger.
    EXPECT_NEAR(end.x, target.x, 0.5f);
    EXPECT_NEAR(end.y, target.y, 0.5f);
}

TEST_F(Lines, AJoinedPairStartsNoLineAndIsNotJoinedAgain) {
    join(0);
    ASSERT_EQ(view->getJoinedPairs(), 1);
    const std::size_t clicks = plays(game, "btn_click.mp3");
    join(0);
    EXPECT_EQ(view->getJoinedPairs(), 1);
    EXPECT_EQ(linesOnBoard(), 1u);
    EXPECT_EQ(plays(game, voiceOf(leftValue(0))), 1u);
    EXPECT_EQ(plays(game, "btn_click.mp3"), clicks) << "a joined picture is not a button any more";
}

TEST_F(Lines, ACancelledTouchIsTakenAsALift) {
    const engine::Vec2 left = leftPixel(0);
    game.touchDown(left.x, left.y);
    ASSERT_EQ(linesOnBoard(), 1u);
    engine::Director::getInstance().getInputQueue().pushTouch(engine::TouchPhase::Cancelled, 0, left);
    game.stepFrames(2);
    EXPECT_EQ(linesOnBoard(), 0u);
}

// A second finger opens the settings panel while the first one draws a line: the line goes before
// the panel shows, and from then on that finger neither draws, nor joins, nor starts a line.
TEST_F(Lines, TheSettingsPanelTakesBackTheLineAndStopsAllLineWork) {
    const engine::Vec2 left = leftPixel(1);
    game.touchDown(left.x, left.y, 0);
    ASSERT_NE(view->getOpenLine(), nullptr);

    const engine::Vec2 settings = game.windowPixelOf(*game.spriteWithTexture("btn_settings.png"));
    game.tap(settings.x, settings.y, 1);
    ASSERT_NE(view->getChildByTag(kSettingsPanelTag), nullptr);
    game.stepFrames(1);
    EXPECT_EQ(linesOnBoard(), 0u);
    EXPECT_EQ(view->getOpenLine(), nullptr);

    // Finger 0 is still down and now reaches the partner, which would make a join if it still
    // owned its line.
    const engine::Vec2 partner = rightPixel(partnerRow(1));
    game.touchMove(partner.x, partner.y, 0);
    EXPECT_EQ(view->getJoinedPairs(), 0);
    game.touchUp(partner.x, partner.y, 0);
    game.tap(leftPixel(2).x, leftPixel(2).y);
    game.stepFrames(1);
    EXPECT_EQ(linesOnBoard(), 0u) << "no line starts either";
}

TEST_F(Lines, FourJoinsEndTheBoardASecondLater) {
    for (int row = 0; row < kRows; ++row) join(row);
    EXPECT_EQ(view->getJoinedPairs(), kRows);
    EXPECT_EQ(linesOnBoard(), static_cast<std::size_t>(kRows));
    // The two steps bracket the delay: the popup is not there 0.9 s after the last drag, and it is
    // there at 0.9 + 0.2 = 1.1 s.
    game.advance(0.9);
    EXPECT_EQ(view->getChildByTag(kLevelCompleteTag), nullptr);
    EXPECT_EQ(praises(game), 0u);
    game.advance(0.2);
    engine::Node* levelComplete = view->getChildByTag(kLevelCompleteTag);
    ASSERT_NE(levelComplete, nullptr);
    EXPECT_EQ(levelComplete->getLocalZOrder(), kPopupZOrder);
    EXPECT_EQ(plays(game, "victory.mp3"), 1u);

    game.advance(1.0);
    EXPECT_EQ(levelComplete->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(praises(game), 1u);
}

// Stands apart from the Lines fixture because SetUp there opens the letter game. The number game
// has voice files of its own, so the letter voice with the same value must stay silent.
TEST(NumberLines, AJoinSaysTheNumberOfObjects) {
    GameHarness game;
    MatchingView* view = openGame<MatchingView>(game, kMatchingNumbers);
    ASSERT_NE(view, nullptr);
    const auto& right = view->getRightValues();
    const int value = view->getLeftValues()[0];
    const auto partner =
        static_cast<std::size_t>(std::find(right.begin(), right.end(), value) - right.begin());
    const engine::Vec2 from = pixelAt(game, *view->getLeftItems()[0]);
    const engine::Vec2 to = pixelAt(game, *view->getRightItems()[partner]);
    game.drag(from.x, from.y, to.x, to.y, 0.3);
    EXPECT_EQ(view->getJoinedPairs(), 1);
    EXPECT_EQ(plays(game, numberedFileName("n_%d.mp3", value)), 1u);
    EXPECT_EQ(plays(game, numberedFileName("sound_1_%d.mp3", value)), 0u);
}

}  // namespace

}  // namespace game
