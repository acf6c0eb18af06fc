// The tracing games on the window shapes of phones and tablets: the guide hand runs on the letter
// and a finger that copies it draws every stroke; the numbers, which have no hand, are drawn by a
// finger on their dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "tests/tracing/tracing_play.h"
#include "toolkit/pixel_collision.h"
#include "tracing/data/guide_paths.h"
#include "tracing/data/stroke_tables.h"
#include "tracing/file_names.h"

namespace game {

namespace {

using tracing::GlyphSet;

struct WindowShape {
    int width;
    int height;
};

// 4:3 tablets (1024 x 768, 2048 x 1536), 16:10, 16:9, 20:9 and 21:9 phones, and a small 5:3 one.
const WindowShape kWindowShapes[] = {{1024, 768},  {1280, 800}, {1920, 1080}, {2400, 1080},
                                     {2560, 1080}, {800, 480},  {2048, 1536}};

// Capitals straight and round, with a spur (G) and a tail (Q); small letters with descenders, a
// lone dot (j) and a bowl; two-digit numbers.
const Glyph kGlyphs[] = {{GlyphSet::capital, 1},  {GlyphSet::capital, 7},  {GlyphSet::capital, 15},
                         {GlyphSet::capital, 17}, {GlyphSet::capital, 23}, {GlyphSet::small, 1},
                         {GlyphSet::small, 7},    {GlyphSet::small, 10},   {GlyphSet::small, 16},
                         {GlyphSet::small, 17},   {GlyphSet::small, 25},   {GlyphSet::number, 12},
                         {GlyphSet::number, 20}};

struct ShapeAndGlyph {
    WindowShape window;
    Glyph glyph;
};

void PrintTo(const ShapeAndGlyph& c, std::ostream* out) {
    *out << c.window.width << "x" << c.window.height << " " << glyphName(c.glyph);
}

std::vector<ShapeAndGlyph> everyShapeAndGlyph() {
    std::vector<ShapeAndGlyph> cases;
    for (const WindowShape window : kWindowShapes) {
        for (const Glyph glyph : kGlyphs) cases.push_back({window, glyph});
    }
    return cases;
}

// One frame of the hand: where its fingertip is, and how much of it shows.
struct HandFrame {
    engine::Vec2 point;
    std::uint8_t opacity;
};

// A fade in of 0.1 s, the 2 s move and a fade out of 0.1 s, in frames of 1/60 s.
constexpr int kRoundFrames = 132;

class WindowShapes : public ::testing::TestWithParam<ShapeAndGlyph> {
  protected:
    GameHarness game{GetParam().window.width, GetParam().window.height};
    TracingPlay play{game};

    // The hand over one round of its loop on the stroke: unseen on the stroke's first point, it
    // fades in there, moves for 2 s and fades out.
    std::vector<HandFrame> oneRoundOfTheHand(int stroke) {
        const engine::Vec2 start = play.screen()->windowPointOf(
            tracing::guidePath(GetParam().glyph.set, GetParam().glyph.index, stroke).front());
        for (int frame = 0; frame < kRoundFrames; ++frame) {
            if (play.hand()->getOpacity() == 0 && play.hand()->getPosition().distance(start) < 0.5f) break;
            game.stepFrames(1);
        }
        std::vector<HandFrame> frames;
        for (int frame = 0; frame < kRoundFrames; ++frame) {
            frames.push_back({play.hand()->getPosition(), play.hand()->getOpacity()});
            game.stepFrames(1);
        }
        return frames;
    }

    // A finger put down where the hand starts, moved through every place it was seen at, one a
    // frame, and lifted where it ends.
    void copyWithAFinger(const std::vector<HandFrame>& hand) {
        const engine::Vec2 first = game.windowPixel(hand.front().point);
        game.touchDown(first.x, first.y);
        for (const HandFrame& frame : hand) {
            const engine::Vec2 at = game.windowPixel(frame.point);
            game.touchMove(at.x, at.y);
        }
        const engine::Vec2 last = game.windowPixel(hand.back().point);
        game.touchUp(last.x, last.y);
    }

    bool isOnTheOutline(engine::Vec2 point) const {
        engine::Sprite* outline = game.spriteWithTexture(
            numberedFileName(play.screen()->getTracingSet().outlinePattern, GetParam().glyph.index));
        return outline && PixelCollision::getInstance()->collidesWithPoint(outline, point);
    }
};

// The hand's fingertip stays on the letter's outline picture, and a finger that follows it, as
// sampled from the running screen, takes every dot of the stroke it shows; stroke by stroke that
// completes the letter. The numbers show no hand: a finger follows their dots.
TEST_P(WindowShapes, AFingerThatFollowsTheGuideCompletesEveryStroke) {
    const Glyph glyph = GetParam().glyph;
    ASSERT_NE(play.open(glyph), nullptr);
    const int strokes = tracing::strokes(glyph.set, glyph.index);
    if (glyph.set == GlyphSet::number) {
        play.follow();
        EXPECT_TRUE(play.screen()->isComplete());
        return;
    }
    for (int stroke = 1; stroke <= strokes; ++stroke) {
        const std::vector<HandFrame> hand = oneRoundOfTheHand(stroke);
        for (std::size_t frame = 0; frame < hand.size(); ++frame) {
            EXPECT_TRUE(isOnTheOutline(hand[frame].point))
                << "stroke " << stroke << ", frame " << frame << ": the hand at " << hand[frame].point.x
                << ", " << hand[frame].point.y;
        }
        ASSERT_FALSE(play.screen()->isComplete()) << "before stroke " << stroke;
        copyWithAFinger(hand);
        // Where the next stroke starts on this one's end (the legs of a W), the finger on the last
        // dot is on the next stroke's first dot too.
        const int last = tracing::breakAt(glyph.set, glyph.index, stroke - 1);
        ASSERT_GT(play.screen()->getNextDot(), last)
            << "the finger that copied the hand on stroke " << stroke;
    }
    EXPECT_TRUE(play.screen()->isComplete());
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, WindowShapes, ::testing::ValuesIn(everyShapeAndGlyph()),
                         [](const auto& test) {
                             return std::to_string(test.param.window.width) + "x" +
                                    std::to_string(test.param.window.height) + "_" +
                                    glyphName(test.param.glyph);
                         });

class OnEveryShape : public ::testing::TestWithParam<WindowShape> {
  protected:
    GameHarness game{GetParam().width, GetParam().height};
    TracingPlay play{game};
};

// Every time the hand comes into sight it is on the first point of its stroke: it is never seen
// where a stroke ends before it starts again, nor anywhere off its path when it moves to the next
// stroke.
TEST_P(OnEveryShape, TheHandComesIntoSightOnlyWhereItsStrokeStarts) {
    ASSERT_NE(play.open({GlyphSet::capital, 1}), nullptr);
    const auto startOf = [&](int stroke) {
        return play.screen()->windowPointOf(tracing::guidePath(GlyphSet::capital, 1, stroke).front());
    };
    const auto watchRounds = [&](int stroke, int rounds) {
        bool seen = play.hand()->getOpacity() > 0;
        int appearances = 0;
        for (int frame = 0; frame < rounds * kRoundFrames; ++frame) {
            const bool shows = play.hand()->getOpacity() > 0;
            if (shows && !seen) {
                ++appearances;
                EXPECT_LT(play.hand()->getPosition().distance(startOf(stroke)), 0.5f)
                    << "stroke " << stroke << ", frame " << frame;
            }
            seen = shows;
            game.stepFrames(1);
        }
        EXPECT_GE(appearances, rounds);
    };
    watchRounds(1, 3);
    play.follow(10);
    watchRounds(2, 3);
}

// G's last stroke is a short spur down from the end of the bar: its one dot is at the spur's
// foot, so neither finishing the bar nor starting down the spur completes the letter.
TEST_P(OnEveryShape, CapitalGIsNotCompleteUntilItsSpurIsDrawn) {
    constexpr int kG = 7;
    ASSERT_NE(play.open({GlyphSet::capital, kG}), nullptr);
    play.follow(15);
    ASSERT_EQ(play.screen()->getNextDot(), 16);
    const std::span<const tracing::DesignPoint> spur = tracing::guidePath(GlyphSet::capital, kG, 3);
    ASSERT_EQ(spur.size(), 2u);
    const auto along = [&](float t) {
        return game.windowPixel(play.screen()->windowPointOf(
            {spur[0].x + (spur[1].x - spur[0].x) * t, spur[0].y + (spur[1].y - spur[0].y) * t}));
    };
    // The finger comes to the end of the bar, where the spur starts, and a third of the way down.
    const engine::Vec2 barEnd = along(0.0f);
    game.touchDown(barEnd.x, barEnd.y);
    for (float t = 0.0f; t <= 0.34f; t += 0.02f) game.touchMove(along(t).x, along(t).y);
    EXPECT_FALSE(play.screen()->isComplete());
    EXPECT_EQ(play.screen()->getNextDot(), 16);
    for (float t = 0.34f; t <= 1.0f; t += 0.02f) game.touchMove(along(t).x, along(t).y);
    game.touchUp(along(1.0f).x, along(1.0f).y);
    EXPECT_TRUE(play.screen()->isComplete());
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, OnEveryShape, ::testing::ValuesIn(kWindowShapes),
                         [](const auto& test) {
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

}  // namespace

}  // namespace game
