/*
 * Checks the letter paths that tracing::guidePath returns, from the number of points in each
 * stroke to exact coordinates, outer limits, line heights and spacing. Glyphs and strokes count
 * from 1, while the tables of expected values count from 0, so letter g is compared with row g -
 * 1. A request for something that has no path must give an empty range, and the point count test
 * relies on that too. The tests share no state and can run in any order.
 */
#include "tracing/data/guide_paths.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tracing/data/glyph_tables.h"

namespace {

using tracing::DesignPoint;
using tracing::GlyphSet;

// Copies the path into a vector so that EXPECT_EQ can compare it, length and order included, with
// a written-out list.
std::vector<DesignPoint> stored(GlyphSet set, int glyph, int stroke) {
    const auto path = tracing::guidePath(set, glyph, stroke);
    return {path.begin(), path.end()};
}

TEST(GuidePaths, PointCountsOfEveryLetterStroke) {
    for (const GlyphSet set : {GlyphSet::capital, GlyphSet::small}) {
        const auto& rows = glyph_test::rowsOf(set);
        for (int g = 1; g <= 26; ++g) {
            const auto& row = rows[static_cast<std::size_t>(g - 1)];
            SCOPED_TRACE(row.name);
            // The loop runs to the largest stroke number, not to the end of the row, so a path for
            // a stroke the letter does not have is caught as well.
            for (int s = 1; s <= tracing::kMaxLetterStrokes; ++s) {
                const std::size_t expected =
                    s <= static_cast<int>(row.points.size())
                        ? static_cast<std::size_t>(row.points[static_cast<std::size_t>(s - 1)])
                        : 0u;
                EXPECT_EQ(tracing::guidePath(set, g, s).size(), expected) << "stroke " << s;
            }
        }
    }
}

TEST(GuidePaths, WrittenOutLettersAsGiven) {
    // Whole numbers of this size are exact in float, so plain equality needs no tolerance.
    EXPECT_EQ(stored(GlyphSet::capital, 1, 1), (std::vector<DesignPoint>{{568, 512}, {408, 147}}));
    EXPECT_EQ(stored(GlyphSet::capital, 1, 2), (std::vector<DesignPoint>{{598, 542}, {748, 148}}));
    EXPECT_EQ(stored(GlyphSet::capital, 1, 3), (std::vector<DesignPoint>{{485, 238}, {700, 242}}));
    EXPECT_EQ(stored(GlyphSet::capital, 2, 1), (std::vector<DesignPoint>{{427, 527}, {427, 123}}));
    EXPECT_EQ(stored(GlyphSet::capital, 2, 2),
              (std::vector<DesignPoint>{
                  {474, 498}, {465, 505}, {458, 512}, {453, 514}, {459, 519}, {482, 518}, {512, 517},
                  {557, 518}, {586, 520}, {618, 519}, {655, 512}, {676, 503}, {691, 492}, {697, 474},
                  {695, 439}, {696, 423}, {690, 410}, {666, 388}, {641, 372}, {630, 366}, {609, 357},
                  {584, 354}, {563, 355}, {537, 355}, {515, 351}, {496, 349}, {475, 345}, {468, 344}}));
    EXPECT_EQ(stored(GlyphSet::capital, 2, 3),
              (std::vector<DesignPoint>{
                  {478, 321}, {486, 323}, {496, 327}, {511, 328}, {524, 328}, {568, 325}, {592, 324},
                  {610, 324}, {647, 314}, {678, 305}, {690, 299}, {711, 284}, {724, 267}, {728, 238},
                  {729, 224}, {729, 215}, {723, 199}, {712, 182}, {698, 160}, {675, 151}, {638, 146},
                  {601, 134}, {552, 131}, {515, 131}, {478, 131}, {451, 130}, {438, 128}}));
    // Small i is a stem from 381 down to 168 and then a dot, stored as a path of one point. Code
    // that works on segments has to allow for such a path.
    EXPECT_EQ(stored(GlyphSet::small, 9, 1), (std::vector<DesignPoint>{{585, 381}, {585, 168}}));
    EXPECT_EQ(stored(GlyphSet::small, 9, 2), (std::vector<DesignPoint>{{582, 494}}));
}

// Design units with y growing upwards, so bottom is less than top. A point on an edge counts as
// inside.
struct Box {
    float left, bottom, right, top;
};

// Capitals stand between a baseline near 130-148 and a cap height near 530-540 (B's stem foot and
// Q's tail go a little lower); small letters, as stored, between descenders no lower than about 80
// and ascenders to about 530. Everything stays near the axis x = 578.
constexpr Box kCapitalBox{390, 105, 770, 545};
constexpr Box kSmallBox{440, 78, 730, 532};

TEST(GuidePaths, EveryPointInsideItsFrame) {
    for (const GlyphSet set : {GlyphSet::capital, GlyphSet::small}) {
        const Box box = set == GlyphSet::capital ? kCapitalBox : kSmallBox;
        for (int g = 1; g <= 26; ++g) {
            for (int s = 1; s <= tracing::strokes(set, g); ++s) {
                // An empty path passes here without a check; lost points show up in the point
                // count test instead.
                for (const DesignPoint p : tracing::guidePath(set, g, s)) {
                    EXPECT_TRUE(p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top)
                        << glyph_test::rowsOf(set)[static_cast<std::size_t>(g - 1)].name << " stroke " << s
                        << " point (" << p.x << ", " << p.y << ")";
                }
            }
        }
    }
}

// Small letters stand on the baseline 168 and reach the x-height 381; descenders and ascenders go
// beyond only where the letter has them.
TEST(GuidePaths, SmallLettersKeepToTheirLines) {
    // The find calls below work as a membership test as long as each name is a single letter.
    const std::string descenders = "gjpqy", ascenders = "bdfhklt";
    for (int g = 1; g <= 26; ++g) {
        const std::string name = glyph_test::kSmalls[static_cast<std::size_t>(g - 1)].name;
        // Both start beyond any real coordinate, so the first point replaces them. If no point is
        // measured they stay as they are and the checks below fail.
        float bottom = 1e9f, top = -1e9f;
        for (int s = 1; s <= tracing::strokes(GlyphSet::small, g); ++s) {
            // The dot of i lies at 494 and would lift top far above 381, although i is not among
            // the ascenders.
            if (tracing::guidePath(GlyphSet::small, g, s).size() == 1) continue;  // the dot of i and j
            for (const DesignPoint p : tracing::guidePath(GlyphSet::small, g, s)) {
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
        }
        SCOPED_TRACE(name);
        if (descenders.find(name) != std::string::npos) {
            EXPECT_LT(bottom, 130.0f);
        } else {
            EXPECT_NEAR(bottom, 168.0f, 3.0f);
        }
        // Independent of the check on the bottom: p must go below 130 and still end within 3 of
        // 381 at the top, while b must pass 450 and stand on 168.
        if (ascenders.find(name) != std::string::npos) {
            EXPECT_GT(top, 450.0f);
        } else {
            EXPECT_NEAR(top, 381.0f, 3.0f);
        }
    }
}

// The guide hand gives every segment the same time, so the points of a designed curve are spaced
// evenly; B's written-out bowls are taken as they are.
TEST(GuidePaths, DesignedCurvesHaveEvenSpacing) {
    for (const GlyphSet set : {GlyphSet::capital, GlyphSet::small}) {
        for (int g = 1; g <= 26; ++g) {
            // Neighbouring points in B's second stroke lie from about 5 to 45 units apart, far
            // outside the tolerance below.
            if (set == GlyphSet::capital && g == 2) continue;
            for (int s = 1; s <= tracing::strokes(set, g); ++s) {
                const auto path = tracing::guidePath(set, g, s);
                // Two points make one segment, which is its own mean. Leaving here also keeps the
                // division below from a zero or wrapped-around count.
                if (path.size() < 3) continue;
                const double mean = glyph_test::pathLength(path) / static_cast<double>(path.size() - 1);
                for (std::size_t i = 1; i < path.size(); ++i) {
                    const double segment = glyph_test::distance(path[i - 1], path[i]);
                    // A fifth of the mean plus a fixed 0.8, which matters most for short segments:
                    // with a mean of 10, lengths from 7.2 to 12.8 pass.
                    EXPECT_NEAR(segment, mean, 0.2 * mean + 0.8)
                        << glyph_test::rowsOf(set)[static_cast<std::size_t>(g - 1)].name << " stroke " << s
                        << " segment " << i;
                }
            }
        }
    }
}

// In order: a set without guide paths, a second stroke for C, stroke 0, and the indices just past
// the last letter and just before the first.
TEST(GuidePaths, NoneForNumbersOrMissingStrokes) {
    EXPECT_TRUE(tracing::guidePath(GlyphSet::number, 1, 1).empty());
    EXPECT_TRUE(tracing::guidePath(GlyphSet::capital, 3, 2).empty());
    EXPECT_TRUE(tracing::guidePath(GlyphSet::capital, 1, 0).empty());
    EXPECT_TRUE(tracing::guidePath(GlyphSet::capital, 27, 1).empty());
    EXPECT_TRUE(tracing::guidePath(GlyphSet::small, 0, 1).empty());
}

}  // namespace
