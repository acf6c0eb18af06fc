// The capital M tracing screen with trimmed pictures and with whole ones: the same boxes, the same
// hit-test answers and the same pixels, for a fifth of the texture memory or less.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/design_scaling.h"
#include "app/game_state.h"
#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/render/image.h"
#include "tests/support/game_harness.h"
#include "toolkit/pixel_collision.h"
#include "tracing/abcd_capital.h"
#include "tracing/data/dot_layout.h"
#include "tracing/data/stroke_tables.h"
#include "tracing/file_names.h"

namespace game {

namespace {

constexpr int kLetterM = 13;

struct ScreenOutcome {
    engine::Image frame;
    std::vector<bool> answers;
    std::vector<engine::Rect> boxes;
    std::size_t storedBytes = 0;
    std::size_t trimmedPictures = 0;
};

// Opens the capital M, takes the first half of its dots one tap each, and records what is drawn,
// where every picture stands, and the hit test's answer at a grid of points over every dot.
ScreenOutcome traceHalfOfM(int width, int height, bool trimming) {
    GameHarness game(width, height);
    engine::Director& director = engine::Director::getInstance();
    director.getTextureCache().setTrimming(trimming);
    whichNumber = kLetterM;
    const AbcdCapital* screen = game.runScreen<AbcdCapital>();
    if (!screen) {
        ADD_FAILURE() << "the capital tracing screen did not open";
        return {};
    }
    const tracing::GlyphSet capital = tracing::GlyphSet::capital;
    const int dots = tracing::dotCount(capital, kLetterM);
    game.tapDots(capital, kLetterM, dots / 2);
    game.advance(0.5);
    EXPECT_GT(screen->getNextDot(), dots / 2) << "the first half of the dots is taken";

    ScreenOutcome outcome;
    director.drawFrame();
    outcome.frame = director.getRenderer().captureFrame();
    for (engine::Node* node :
         game.findAll([](const engine::Node& n) { return dynamic_cast<const engine::Sprite*>(&n); })) {
        outcome.boxes.push_back(node->getBoundingBox());
        const auto* sprite = static_cast<const engine::Sprite*>(node);
        if (sprite->getTexture() && sprite->getTexture()->isTrimmed()) ++outcome.trimmedPictures;
    }
    PixelCollision* collision = PixelCollision::getInstance();
    for (int dot = 1; dot <= dots; ++dot) {
        engine::Sprite* picture =
            game.spriteWithTexture(numberedFileName("character_%d_2_%d.png", kLetterM, dot));
        if (!picture) {
            ADD_FAILURE() << "dot " << dot << " has no picture";
            continue;
        }
        const tracing::DesignPoint centre = tracing::dotPoint(capital, kLetterM, dot);
        const engine::Vec2 middle = screen->windowPointOf(centre);
        // 21 x 21 points, 7 design units apart, round the dot's centre and off the pixel centres:
        // over the dot, its edge and the transparent part round it.
        const float spacing = 7.0f * designScale();
        for (int row = -10; row <= 10; ++row) {
            for (int column = -10; column <= 10; ++column) {
                const engine::Vec2 point(middle.x + column * spacing + 0.21f,
                                         middle.y + row * spacing + 0.37f);
                outcome.answers.push_back(collision->collidesWithPoint(picture, point));
            }
        }
    }
    outcome.storedBytes = director.getTextureCache().getStoredBytes();
    return outcome;
}

struct WindowCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class TrimmedScreen : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TrimmedScreen, ShowsAndHitsExactlyAsWholePicturesDo) {
    const WindowCase window = GetParam();
    const ScreenOutcome whole = traceHalfOfM(window.width, window.height, false);
    const ScreenOutcome trimmed = traceHalfOfM(window.width, window.height, true);

    EXPECT_EQ(whole.trimmedPictures, 0u);
    EXPECT_GT(trimmed.trimmedPictures, 20u) << "the dots, outline and strokes are trimmed";
    EXPECT_LT(trimmed.storedBytes * 5, whole.storedBytes);
    EXPECT_EQ(trimmed.boxes, whole.boxes);
    EXPECT_EQ(trimmed.answers, whole.answers);
    std::size_t hits = 0;
    for (bool hit : whole.answers) hits += hit ? 1 : 0;
    EXPECT_GT(hits, whole.answers.size() / 10) << "the points cover the dots";
    EXPECT_LT(hits, whole.answers.size() - whole.answers.size() / 10) << "and what is round them";

    ASSERT_EQ(trimmed.frame.width, whole.frame.width);
    ASSERT_EQ(trimmed.frame.height, whole.frame.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.frame.rgba.size(); i += 4)
        differing += std::equal(whole.frame.rgba.begin() + i, whole.frame.rgba.begin() + i + 4,
                                trimmed.frame.rgba.begin() + i)
                         ? 0
                         : 1;
    EXPECT_EQ(differing, 0u) << "pixels that differ";
}

// Windows whose design scale puts every picture edge on a whole pixel: the design size and the
// 2048 x 1536 tablet. At other scales SDL's software stretch rounds a picture's rectangle to whole
// pixels, and a picture drawn from a smaller rectangle may sample its edge a pixel differently.
INSTANTIATE_TEST_SUITE_P(Windows, TrimmedScreen,
                         ::testing::Values(WindowCase{"design_1024x768", 1024, 768},
                                           WindowCase{"tablet_2048x1536", 2048, 1536}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

}  // namespace game
