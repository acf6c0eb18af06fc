// The pixel hit test's one-pixel pass answers as the whole-target pass does at every point, on
// windows whose design scale stretches the pictures, whole and fractional alike.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/design_scaling.h"
#include "app/game_state.h"
#include "engine/core/sprite.h"
#include "tests/support/game_harness.h"
#include "toolkit/pixel_collision.h"
#include "tracing/abcd_capital.h"
#include "tracing/data/dot_layout.h"
#include "tracing/file_names.h"

namespace game {

namespace {

// Opens the letter screen at several window sizes and asks the hit test about a grid of points
// round two dots, through collidesWithPoint and then collidesWithPointUnclipped. The two answers
// must agree at each point, and a closing count of hits shows that the grid met both outcomes.
constexpr int kLetterM = 13;

struct WindowCase {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so a failure names the window instead of
// dumping the struct's bytes.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class HitTestWays : public ::testing::TestWithParam<WindowCase> {};

TEST_P(HitTestWays, OnePixelPassAnswersAsTheWholeTargetOnEveryPoint) {
    GameHarness game(GetParam().width, GetParam().height);
    // Set before the screen is run, so that the pictures looked up below are this letter's.
    whichNumber = kLetterM;
    const AbcdCapital* screen = game.runScreen<AbcdCapital>();
    ASSERT_NE(screen, nullptr);
    const float scale = designScale();
    PixelCollision* collision = PixelCollision::getInstance();
    int tested = 0, hits = 0;
    for (int dot : {1, 11}) {
        engine::Sprite* picture =
            game.spriteWithTexture(numberedFileName("character_%d_2_%d.png", kLetterM, dot));
        ASSERT_NE(picture, nullptr);
        const tracing::DesignPoint centre = tracing::dotPoint(tracing::GlyphSet::capital, kLetterM, dot);
        // 41 x 41 points, 3 design units apart and off the pixel centres, over the dot's rim.
        for (int row = -20; row <= 20; ++row) {
            for (int column = -20; column <= 20; ++column) {
                // Offsets are in design units, so multiplying by the scale keeps the grid over the
                // same part of the picture in each window: columns run from -59.83 to 60.17.
                const engine::Vec2 point = screen->windowPointOf(centre) +
                                           engine::Vec2(column * 3.0f + 0.17f, row * 3.0f + 0.41f) * scale;
                const bool clipped = collision->collidesWithPoint(picture, point);
                ASSERT_EQ(clipped, collision->collidesWithPointUnclipped(picture, point))
                    << "dot " << dot << " at (" << point.x << ", " << point.y << ")";
                ++tested;
                hits += clipped ? 1 : 0;
            }
        }
    }
    // Agreement alone would also hold if each answer were the same. With 2 x 1681 = 3362 points,
    // hits must lie between 337 and 3025.
    EXPECT_GT(hits, tested / 10) << "the points cover the dots";
    EXPECT_LT(hits, tested - tested / 10) << "and what is round them";
}

INSTANTIATE_TEST_SUITE_P(Windows, HitTestWays,
                         ::testing::Values(WindowCase{"tablet_2048x1536", 2048, 1536},
                                           WindowCase{"wide_1280x800", 1280, 800},
                                           WindowCase{"small_800x600", 800, 600}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

}  // namespace game
