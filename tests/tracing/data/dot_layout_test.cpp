#include "tracing/data/dot_layout.h"

#include <gtest/gtest.h>

#include "tests/tracing/data/glyph_tables.h"
#include "tracing/data/guide_paths.h"

namespace {

using tracing::DesignPoint;
using tracing::GlyphSet;

// Every glyph of every set: one dot per table entry, each on its own stroke, spread evenly by arc
// length from the stroke's first point to its last, in writing order.
TEST(DotLayout, DotsSpreadEvenlyAlongEveryStroke) {
    for (const GlyphSet set : glyph_test::kAllSets) {
        for (int g = 1; g <= tracing::glyphCount(set); ++g) {
            SCOPED_TRACE(std::string(glyph_test::setName(set)) + " " +
                         glyph_test::rowsOf(set)[static_cast<std::size_t>(g - 1)].name);
            const auto dots = tracing::dotLayout(set, g);
            ASSERT_EQ(static_cast<int>(dots.size()), tracing::dotCount(set, g));
            for (int s = 1; s <= tracing::strokes(set, g); ++s) {
                const auto line = tracing::strokeCentreLine(set, g, s);
                ASSERT_FALSE(line.empty()) << "stroke " << s;
                const tracing::DotRange range = tracing::dotsOfStroke(set, g, s);
                const int m = range.last - range.first + 1;
                const double length = glyph_test::pathLength(line);
                for (int j = 0; j < m; ++j) {
                    const auto& dot =
                        dots[static_cast<std::size_t>(range.first - 1) + static_cast<std::size_t>(j)];
                    EXPECT_EQ(dot.stroke, s);
                    const DesignPoint expected =
                        m == 1 ? line.back() : glyph_test::pointAt(line, length * j / (m - 1));
                    EXPECT_NEAR(dot.point.x, expected.x, 0.05) << "dot " << range.first + j;
                    EXPECT_NEAR(dot.point.y, expected.y, 0.05) << "dot " << range.first + j;
                }
                // The stroke ends on its last dot, and starts on its first unless that is its only one.
                EXPECT_EQ(dots[static_cast<std::size_t>(range.last - 1)].point, line.back());
                if (m > 1) {
                    EXPECT_EQ(dots[static_cast<std::size_t>(range.first - 1)].point, line.front());
                }
            }
        }
    }
}

TEST(DotLayout, CapitalADotsRunDownTheLegsThenAcrossTheBar) {
    const auto dots = tracing::dotLayout(GlyphSet::capital, 1);
    ASSERT_EQ(dots.size(), 24u);
    EXPECT_EQ(dots[0].point, (DesignPoint{568, 512}));
    EXPECT_EQ(dots[9].point, (DesignPoint{408, 147}));
    EXPECT_EQ(dots[10].point, (DesignPoint{598, 542}));
    EXPECT_EQ(dots[19].point, (DesignPoint{748, 148}));
    EXPECT_EQ(dots[20].point, (DesignPoint{485, 238}));
    EXPECT_EQ(dots[23].point, (DesignPoint{700, 242}));
    EXPECT_EQ(dots[9].stroke, 1);
    EXPECT_EQ(dots[10].stroke, 2);
    EXPECT_EQ(dots[20].stroke, 3);
    // The bar's four dots a third of the way apart.
    EXPECT_NEAR(dots[21].point.x, 485 + (700 - 485) / 3.0, 0.01);
}

TEST(DotLayout, SmallIDotAndTheGlyphCentres) {
    EXPECT_EQ(tracing::dotPoint(GlyphSet::small, 9, 5), (DesignPoint{582, 494}));
    EXPECT_EQ(tracing::glyphCentre(GlyphSet::small), (DesignPoint{512, 316}));
    EXPECT_EQ(tracing::glyphCentre(GlyphSet::capital), (DesignPoint{512, 384}));
    EXPECT_EQ(tracing::glyphCentre(GlyphSet::number), (DesignPoint{512, 384}));
}

// Capital G's spur is a stroke of one dot that has length: the dot is at its foot, where the
// finger must draw to, and not on its start, the end of the bar the stroke before ends on.
TEST(DotLayout, CapitalGsSpurHasItsDotAtItsFoot) {
    ASSERT_EQ(tracing::dotsOfStroke(GlyphSet::capital, 7, 3).first, 16);
    ASSERT_EQ(tracing::dotsOfStroke(GlyphSet::capital, 7, 3).last, 16);
    const std::span<const DesignPoint> spur = tracing::guidePath(GlyphSet::capital, 7, 3);
    ASSERT_EQ(spur.size(), 2u);
    EXPECT_EQ(tracing::dotPoint(GlyphSet::capital, 7, 16), spur.back());
    EXPECT_EQ(tracing::dotPoint(GlyphSet::capital, 7, 15), spur.front());
}

TEST(DotLayout, NothingOutsideTheSet) {
    EXPECT_TRUE(tracing::dotLayout(GlyphSet::number, 21).empty());
    EXPECT_TRUE(tracing::dotLayout(GlyphSet::capital, 0).empty());
    EXPECT_EQ(tracing::dotPoint(GlyphSet::capital, 1, 25), (DesignPoint{0, 0}));
    EXPECT_EQ(tracing::dotPoint(GlyphSet::capital, 1, 0), (DesignPoint{0, 0}));
    EXPECT_TRUE(tracing::strokeCentreLine(GlyphSet::number, 1, 3).empty());
}

}  // namespace
