#include "tracing/data/glyph_placement.h"

#include <gtest/gtest.h>

#include "tracing/data/dot_layout.h"
#include "tracing/data/guide_paths.h"

namespace {

using tracing::DesignPoint;
using tracing::GlyphPlacement;
using tracing::GlyphSet;
using tracing::WindowSize;

TEST(GlyphPlacement, CapitalGuidePathsOnALargeWindow) {
    const auto paths = tracing::buildGuidePaths(GlyphSet::capital, 1, {2048, 1536});
    ASSERT_EQ(paths[0].size(), 2u);
    EXPECT_EQ(paths[0][0], (DesignPoint{1136, 1024}));
    EXPECT_EQ(paths[0][1], (DesignPoint{816, 294}));
    EXPECT_EQ(paths[2][1], (DesignPoint{1400, 484}));
    EXPECT_TRUE(paths[3].empty());
}

TEST(GlyphPlacement, SmallLettersLand68UnitsLower) {
    const auto paths = tracing::buildGuidePaths(GlyphSet::small, 9, {2048, 1536});
    EXPECT_EQ(paths[0], (std::vector<DesignPoint>{{1170, 626}, {1170, 200}}));
    EXPECT_EQ(paths[1], (std::vector<DesignPoint>{{1164, 852}}));
    EXPECT_TRUE(paths[2].empty());
    // On a portrait window the drop is 68 * H / 1024.
    const auto portrait = tracing::buildGuidePaths(GlyphSet::small, 9, {768, 1024});
    EXPECT_EQ(portrait[1], (std::vector<DesignPoint>{{582, 426}}));
}

// On a 4:3 window every point lands where the design scaling puts the point as it is drawn (small
// letters 68 lower): nothing moves there. Guide paths, which were built that way, to the last bit.
TEST(GlyphPlacement, OnFourByThreeWindowsItIsTheDesignScaling) {
    for (const WindowSize window : {WindowSize{1024, 768}, WindowSize{2048, 1536}, WindowSize{800, 600}}) {
        for (const GlyphSet set : {GlyphSet::capital, GlyphSet::small, GlyphSet::number}) {
            const GlyphPlacement placement(set, window);
            EXPECT_EQ(placement.pictureCentre(), tracing::designToWindow(tracing::glyphCentre(set), window));
            const float drop = 384.0f - tracing::glyphCentre(set).y;
            const float windowDrop = drop * window.height / 768.0f;
            for (int g = 1; g <= tracing::glyphCount(set); ++g) {
                for (int s = 1; s <= tracing::strokes(set, g); ++s) {
                    for (const DesignPoint point : tracing::guidePath(set, g, s)) {
                        DesignPoint designScaled = tracing::designToWindow(point, window);
                        designScaled.y -= windowDrop;
                        EXPECT_EQ(placement.toWindow(point), designScaled)
                            << window.width << " x " << window.height << ", glyph " << g;
                    }
                }
                for (const tracing::DotPlacement& dot : tracing::dotLayout(set, g)) {
                    const DesignPoint expected =
                        tracing::designToWindow({dot.point.x, dot.point.y - drop}, window);
                    EXPECT_NEAR(placement.toWindow(dot.point).x, expected.x, 1e-3f);
                    EXPECT_NEAR(placement.toWindow(dot.point).y, expected.y, 1e-3f);
                }
            }
        }
    }
}

// On a wider window the pictures keep their shape about the glyph centre; so do the points.
TEST(GlyphPlacement, OnWideWindowsPointsKeepToThePictures) {
    const GlyphPlacement capital(GlyphSet::capital, {2400, 1080});
    EXPECT_EQ(capital.pictureCentre(), (DesignPoint{1200, 540}));
    EXPECT_EQ(capital.scale(), 1.40625f);
    EXPECT_EQ(capital.toWindow({568, 512}), (DesignPoint{1200 + 56 * 1.40625f, 540 + 128 * 1.40625f}));
    EXPECT_EQ(capital.toWindow(tracing::kStoredFrameCentre), capital.pictureCentre());

    const GlyphPlacement small(GlyphSet::small, {2400, 1080});
    EXPECT_EQ(small.toWindow({582, 494}), (DesignPoint{1200 + 70 * 1.40625f, 426 * 1.40625f}));
}

TEST(GlyphPlacement, EveryStrokeOfALetterIsBuilt) {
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

TEST(GlyphPlacement, NoPathsForNumbersOrIndexesOutsideTheLetters) {
    for (const auto& path : tracing::buildGuidePaths(GlyphSet::number, 1, {1024, 768}))
        EXPECT_TRUE(path.empty());
    for (const auto& path : tracing::buildGuidePaths(GlyphSet::capital, 27, {1024, 768}))
        EXPECT_TRUE(path.empty());
    for (const auto& path : tracing::buildGuidePaths(GlyphSet::small, 0, {1024, 768}))
        EXPECT_TRUE(path.empty());
}

}  // namespace
