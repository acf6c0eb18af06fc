#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/design_scaling.h"
#include "app/game_state.h"
#include "engine/core/director.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "tests/tracing/tracing_play.h"
#include "tracing/data/guide_paths.h"
#include "tracing/data/stroke_tables.h"
#include "tracing/number_traceing.h"

namespace game {

namespace {

using tracing::GlyphSet;

class Strokes : public ::testing::Test {
  protected:
    GameHarness game{384, 288};
    TracingPlay play{game};

    // The screen point of a point of the guide paths.
    engine::Vec2 onScreen(tracing::DesignPoint stored) const { return play.screen()->windowPointOf(stored); }

    // Visibility of stroke pictures 1 .. count.
    std::vector<bool> shownStrokes(int count) const {
        std::vector<bool> shown;
        for (int k = 1; k <= count; ++k) shown.push_back(play.stroke(k)->isVisible());
        return shown;
    }

    static void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1.0f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    // The guide loop fades the hand in for 0.1 s, then starts its move at the path's first point.
    void waitForTheMoveToStart() { game.advance(0.1 + GameHarness::kFrameSeconds); }

    // Over one whole loop (a fade in, the 2 s move, a fade out), after the old loop has had time
    // to end: every position of the hand lies on the stroke's guide path, and the move starts on
    // its first point.
    void expectHandLoopsAlong(GlyphSet set, int glyph, int stroke) {
        std::vector<engine::Vec2> path;
        for (tracing::DesignPoint point : tracing::guidePath(set, glyph, stroke))
            path.push_back(onScreen(point));
        ASSERT_FALSE(path.empty());
        game.advance(0.2);
        float nearestToStart = 1e9f;
        for (int frame = 0; frame < 132; ++frame) {
            game.stepFrames(1);
            const engine::Vec2 hand = play.hand()->getPosition();
            EXPECT_LT(distanceToPath(hand, path), 1.0f) << "stroke " << stroke << ", frame " << frame;
            nearestToStart = std::min(nearestToStart, hand.distance(path.front()));
        }
        EXPECT_LT(nearestToStart, 1.0f);
    }

    static float distanceToPath(engine::Vec2 p, const std::vector<engine::Vec2>& path) {
        float nearest = p.distance(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            const engine::Vec2 a = path[i - 1];
            const engine::Vec2 ab = path[i] - a;
            const float t = ab.lengthSquared() > 0.0f
                                ? std::clamp((p - a).dot(ab) / ab.lengthSquared(), 0.0f, 1.0f)
                                : 0.0f;
            nearest = std::min(nearest, p.distance(a + ab * t));
        }
        return nearest;
    }
};

TEST_F(Strokes, CapitalAShowsEachNextStrokeAndSendsTheHandAlongIt) {
    ASSERT_NE(play.open({GlyphSet::capital, 1}), nullptr);
    EXPECT_EQ(shownStrokes(3), (std::vector<bool>{true, false, false}));
    // Unseen on the first point of stroke 1, where it fades in: never in the corner it was made at.
    expectNear(play.hand()->getPosition(), onScreen(tracing::guidePath(GlyphSet::capital, 1, 1).front()));
    EXPECT_EQ(play.hand()->getOpacity(), 0);
    expectHandLoopsAlong(GlyphSet::capital, 1, 1);

    play.follow(9);
    EXPECT_EQ(shownStrokes(3), (std::vector<bool>{true, false, false}));
    play.follow(10);
    EXPECT_EQ(shownStrokes(3), (std::vector<bool>{true, true, false}));
    expectHandLoopsAlong(GlyphSet::capital, 1, 2);

    play.follow(20);
    EXPECT_EQ(shownStrokes(3), (std::vector<bool>{true, true, true}));
    expectHandLoopsAlong(GlyphSet::capital, 1, 3);

    // The hand keeps looping on the last stroke after the letter is complete.
    play.follow();
    ASSERT_TRUE(play.screen()->isComplete());
    expectHandLoopsAlong(GlyphSet::capital, 1, 3);
}

struct SmallLetterCase {
    int letter;
    int breakDot;  // the last dot of its next-to-last stroke
    int dots;
};

class SmallLetterDots : public Strokes, public ::testing::WithParamInterface<SmallLetterCase> {};

// i and j end with a stroke that is a single dot: the hand waits on that point for each 2 s move.
TEST_P(SmallLetterDots, TheLastStrokeIsADotTheHandRestsOn) {
    const SmallLetterCase c = GetParam();
    ASSERT_NE(play.open({GlyphSet::small, c.letter}), nullptr);
    play.follow(c.breakDot);
    EXPECT_EQ(shownStrokes(2), (std::vector<bool>{true, true}));
    const std::span<const tracing::DesignPoint> dotPath = tracing::guidePath(GlyphSet::small, c.letter, 2);
    ASSERT_EQ(dotPath.size(), 1u);
    waitForTheMoveToStart();
    for (int sample = 0; sample < 8; ++sample) {
        expectNear(play.hand()->getPosition(), onScreen(dotPath[0]));
        game.advance(0.25);
    }
    EXPECT_FALSE(play.screen()->isComplete());
    play.follow(c.dots);
    EXPECT_TRUE(play.screen()->isComplete());
}

INSTANTIATE_TEST_SUITE_P(IAndJ, SmallLetterDots,
                         ::testing::Values(SmallLetterCase{9, 4, 5}, SmallLetterCase{10, 5, 6}),
                         [](const auto& test) { return test.param.letter == 9 ? "i" : "j"; });

TEST_F(Strokes, SmallLettersSit68UnitsLowerThanCapitals) {
    ASSERT_NE(play.open({GlyphSet::small, 9}), nullptr);
    EXPECT_EQ(game.spriteWithTexture("backLetter_1_9.png")->getPosition(), designPoint(512, 316));
    EXPECT_EQ(play.dot(1)->getPosition(), designPoint(512, 316));
    EXPECT_EQ(play.stroke(1)->getPosition(), designPoint(512, 316));
    play.follow(4);
    waitForTheMoveToStart();
    expectNear(play.hand()->getPosition(), designPoint(582, 426));
}

TEST_F(Strokes, SmallWShowsItsFourthStrokeAtDot16) {
    ASSERT_NE(play.open({GlyphSet::small, 23}), nullptr);
    play.follow(15);
    EXPECT_EQ(shownStrokes(4), (std::vector<bool>{true, true, true, false}));
    // Stroke 4 starts where stroke 3 ends, so the finger on dot 16 is on dot 17 as well.
    play.tapDot(16);
    EXPECT_GE(play.screen()->getNextDot(), 17);
    EXPECT_EQ(shownStrokes(4), (std::vector<bool>{true, true, true, true}));
}

// The arm of a k ends on its stem: once the stem is coloured, the arm's guide is drawn over it, so
// that its arrow head shows whole, and the arm's own dots are drawn over the guide in turn.
TEST(DueStroke, ItsGuideIsDrawnOverTheDotsTakenBeforeIt) {
    constexpr int kK = 11;
    GameHarness game;
    TracingPlay play{game};
    ASSERT_NE(play.open({GlyphSet::small, kK}), nullptr);
    play.follow(7);
    const auto drawnBefore = [&](const engine::Node* a, const engine::Node* b) {
        const std::vector<engine::Node*> children = play.screen()->getChildren();
        return std::find(children.begin(), children.end(), a) <
               std::find(children.begin(), children.end(), b);
    };
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(drawnBefore(play.dot(n), play.stroke(2))) << "dot " << n;

    // A point of the arm's arrow head, 20 units back from its tip, inside the coloured stem.
    const std::span<const tracing::DesignPoint> arm = tracing::guidePath(GlyphSet::small, kK, 2);
    const tracing::DesignPoint tip = arm.back(), from = arm.front();
    const float length = std::hypot(from.x - tip.x, from.y - tip.y);
    const engine::Vec2 onArrow = game.windowPixel(play.screen()->windowPointOf(
        {tip.x + (from.x - tip.x) * 20.0f / length, tip.y + (from.y - tip.y) * 20.0f / length}));
    play.hand()->setVisible(false);
    engine::Director& director = engine::Director::getInstance();
    director.drawFrame();
    const engine::Image frame = director.getRenderer().captureFrame();
    const std::uint8_t* pixel = frame.pixel(static_cast<int>(onArrow.x), static_cast<int>(onArrow.y));
    // The arm's guide is a deep orange; the stem under it a tomato red.
    EXPECT_NEAR(pixel[0], 184, 24);
    EXPECT_NEAR(pixel[1], 114, 24);
    EXPECT_NEAR(pixel[2], 22, 24);

    play.follow();
    ASSERT_TRUE(play.screen()->isComplete());
    for (int n = 8; n <= 15; ++n) EXPECT_TRUE(drawnBefore(play.stroke(2), play.dot(n))) << "dot " << n;
    for (int n = 12; n <= 15; ++n) EXPECT_TRUE(drawnBefore(play.stroke(3), play.dot(n))) << "dot " << n;
}

struct NumberCase {
    int number;
    std::vector<int> breaks;
};

class NumberStrokes : public Strokes, public ::testing::WithParamInterface<NumberCase> {};

// Every stroke shows from the start and no hand is seen; a stroke break changes nothing but the
// dot; the praise waits for the very last dot.
TEST_P(NumberStrokes, BreaksChangeNothingAndTheLastDotCompletes) {
    const NumberCase c = GetParam();
    ASSERT_NE(play.open({GlyphSet::number, c.number}), nullptr);
    const int strokes = static_cast<int>(c.breaks.size());
    ASSERT_EQ(tracing::strokes(GlyphSet::number, c.number), strokes);
    const std::vector<bool> allShown(static_cast<std::size_t>(strokes), true);
    EXPECT_EQ(shownStrokes(strokes), allShown);

    const engine::Size window = game.windowSize();
    const auto handIsUnseen = [&] {
        const engine::Rect box = play.hand()->getBoundingBox();
        return play.hand()->getNumberOfRunningActions() == 0u && box.getMinX() > window.width;
    };
    EXPECT_TRUE(handIsUnseen());

    for (int k = 0; k < strokes; ++k) {
        play.follow(c.breaks[static_cast<std::size_t>(k)]);
        EXPECT_EQ(shownStrokes(strokes), allShown);
        EXPECT_TRUE(handIsUnseen());
        EXPECT_EQ(play.screen()->isComplete(), k == strokes - 1) << "after stroke " << k + 1;
        EXPECT_EQ(play.praises(), k == strokes - 1 ? 1u : 0u);
    }
    EXPECT_EQ(play.screen()->getNextDot(), c.breaks.back() + 1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberStrokes,
                         ::testing::Values(NumberCase{1, {4, 9}}, NumberCase{18, {4, 9, 13, 17, 22, 25}},
                                           NumberCase{20, {10, 15, 21, 27}}),
                         [](const auto& test) { return "number_" + std::to_string(test.param.number); });

// 123 activity menu after a letter from U to Z: the number screen traces the number the index
// wraps to, and keeps it in whichNumber for the level complete screen.
TEST_F(Strokes, ANumberIndexAbove20WrapsIntoTheSet) {
    whichNumber = 23;
    auto* screen = game.runScreen<numberTraceing>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGlyph(), 3);
    EXPECT_EQ(whichNumber, 3);
    EXPECT_NE(game.spriteWithTexture("number_3.png"), nullptr);
    EXPECT_EQ(game.findByTexture("number_3_2_1.png").size(), 1u);
    for (const TraceLine& line : game.trace().find("log")) {
        EXPECT_EQ(line.field("text")->find(".png"), std::string::npos)
            << "no picture is missing: " << line.json;
    }
}

}  // namespace

}  // namespace game
