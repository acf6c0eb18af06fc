#include "tracing/data/design_scaling.h"

#include <gtest/gtest.h>

#include "tracing/data/guide_paths.h"

namespace {

using tracing::DesignPoint;
using tracing::GlyphSet;
using tracing::WindowSize;

TEST(DesignScaling, FrameFollowsTheWindowShape) {
    const struct {
        WindowSize window;
        DesignPoint design, expected;
    } cases[] = {
        {{2048, 1536}, {512, 384}, {1024, 768}},  {{1280, 800}, {512, 384}, {640, 400}},
        {{768, 1024}, {512, 384}, {512, 384}},   // portrait: 768 x 1024 frame
        {{1000, 1000}, {512, 384}, {500, 375}},  // square: 1024 both ways
        {{2048, 1536}, {568, 512}, {1136, 1024}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tracing::designToWindow(c.design, c.window), c.expected)
            << c.window.width << " x " << c.window.height;
    }
}

// A coordinate such as 118.42 has no exact float value; it is multiplied in double so that it lands
// where the decimal says, where the single-precision product would land one step off.
TEST(DesignScaling, InexactCoordinatesAreMultipliedInDouble) {
    const WindowSize window{1280, 800};
    const float viaDouble = static_cast<float>(800.0 / 768.0 * 118.42);
    const float viaFloat = (800.0f / 768.0f) * 118.42f;
    ASSERT_NE(viaDouble, viaFloat);
    EXPECT_EQ(tracing::designToWindowY(118.42, window), viaDouble);
    // Exact coordinates keep the single-precision product.
    EXPECT_EQ(tracing::designToWindowY(333.0, window), (800.0f / 768.0f) * 333.0f);
    EXPECT_EQ(tracing::designToWindowX(118.42, window), static_cast<float>(1.25 * 118.42));
}

TEST(DesignScaling, CapitalGuidePathsOnALargeWindow) {
    const auto paths = tracing::buildGuidePaths(GlyphSet::capital, 1, {2048, 1536});
    ASSERT_EQ(paths[0].size(), 2u);
    EXPECT_EQ(paths[0][0], (DesignPoint{1136, 1024}));
    EXPECT_EQ(paths[0][1], (DesignPoint{816, 294}));
    EXPECT_EQ(paths[2][1], (DesignPoint{1400, 484}));
    EXPECT_TRUE(paths[3].empty());
}

TEST(DesignScaling, SmallLettersAreMovedDownAfterScaling) {
    const auto paths = tracing::buildGuidePaths(GlyphSet::small, 9, {2048, 1536});
    EXPECT_EQ(paths[0], (std::vector<DesignPoint>{{1170, 626}, {1170, 200}}));
    EXPECT_EQ(paths[1], (std::vector<DesignPoint>{{1164, 852}}));
    EXPECT_TRUE(paths[2].empty());
    // On a portrait window the drop is 68 * H / 1024.
    const auto portrait = tracing::buildGuidePaths(GlyphSet::small, 9, {768, 1024});
    EXPECT_EQ(portrait[1], (std::vector<DesignPoint>{{582, 426}}));
}

TEST(DesignScaling, EveryStrokeOfALetterIsBuilt) {
    for (const GlyphSet set : {GlyphSet::capital, GlyphSet::small}) {
        for (int g = 1; g <= 26; ++g) {
            const auto paths = tracing::buildGuidePaths(set, g, {1024, 768});
            for (int s = 1; s <= tracing::kMaxLetterStrokes; ++s) {
                EXPECT_EQ(paths[static_cast<std::size_t>(s - 1)].size(),
                          tracing::guidePath(set, g, s).size());
            }
        }
    }
}

TEST(DesignScaling, NoPathsForNumbersOrIndexesOutsideTheLetters) {
    for (const auto& path : tracing::buildGuidePaths(GlyphSet::number, 1, {1024, 768}))
        EXPECT_TRUE(path.empty());
    for (const auto& path : tracing::buildGuidePaths(GlyphSet::capital, 27, {1024, 768}))
        EXPECT_TRUE(path.empty());
    for (const auto& path : tracing::buildGuidePaths(GlyphSet::small, 0, {1024, 768}))
        EXPECT_TRUE(path.empty());
}

}  // namespace
