/*
 * Checks the stroke tables both as raw arrays and through the functions that read them. A glyph's
 * row holds, for each stroke, the number of its last dot, counted through the whole glyph, so a
 * stroke begins one past the previous break and the last used break is the dot count. Capital A
 * has 10, 20 and 24, which makes its strokes 1 to 10, 11 to 20 and 21 to 24. Row 0 is unused, so
 * glyph numbers index the tables directly.
 */
#include "tracing/data/stroke_tables.h"

#include <gtest/gtest.h>

#include <span>

#include "tests/tracing/data/glyph_tables.h"

namespace {

using tracing::GlyphSet;

// Views of one set's tables, not copies. The breaks lie in one flat array, where entry k of glyph
// g is at g * width + k.
struct RawTables {
    std::span<const std::int32_t> counts;
    std::span<const std::int32_t> breaks;
    int width;
};

RawTables rawTables(GlyphSet set) {
    // The suffixes do not follow the order of the sets: 1 is for capitals, none for small letters,
    // 2 for numbers. The widths are written out here so that a test can compare them with
    // breakRowWidth.
    switch (set) {
        case GlyphSet::capital:
            return {tracing::subLine1, tracing::lineBrek1, 4};
        case GlyphSet::small:
            return {tracing::subLine, tracing::lineBrek, 4};
        case GlyphSet::number:
            return {tracing::subLine2, tracing::lineBrek2, 6};
    }
    return {};
}

TEST(StrokeTables, ShapesAndUnusedRowZero) {
    // 26 letters and row 0 make 27 rows, and 27 * 4 = 108 breaks. The 20 numbers make 21 rows, and
    // 21 * 6 = 126.
    EXPECT_EQ(std::size(tracing::subLine1), 27u);
    EXPECT_EQ(std::size(tracing::lineBrek1), 108u);
    EXPECT_EQ(std::size(tracing::subLine), 27u);
    EXPECT_EQ(std::size(tracing::lineBrek), 108u);
    EXPECT_EQ(std::size(tracing::subLine2), 21u);
    EXPECT_EQ(std::size(tracing::lineBrek2), 126u);
    for (const GlyphSet set : glyph_test::kAllSets) {
        const RawTables t = rawTables(set);
        EXPECT_EQ(t.width, tracing::breakRowWidth(set));
        EXPECT_EQ(t.counts[0], 0) << glyph_test::setName(set);
        for (int k = 0; k < t.width; ++k) EXPECT_EQ(t.breaks[static_cast<std::size_t>(k)], 0);
    }
}

// Every row of every table against the written-out rows: stroke count, breaks, and zeros after
// the last used entry, read straight from the raw arrays the touch logic reads.
TEST(StrokeTables, EveryRowMatchesTheGlyphRows) {
    for (const GlyphSet set : glyph_test::kAllSets) {
        const RawTables t = rawTables(set);
        const auto& rows = glyph_test::rowsOf(set);
        // An ASSERT, because the loop below indexes rows up to glyphCount and would read past the
        // end if there were fewer.
        ASSERT_EQ(static_cast<int>(rows.size()), tracing::glyphCount(set));
        for (int g = 1; g <= tracing::glyphCount(set); ++g) {
            const auto& row = rows[static_cast<std::size_t>(g - 1)];
            SCOPED_TRACE(std::string(glyph_test::setName(set)) + " " + row.name);
            const int count = static_cast<int>(row.breaks.size());
            EXPECT_EQ(t.counts[static_cast<std::size_t>(g)], count);
            for (int k = 0; k < t.width; ++k) {
                // Capital A uses three of its four entries, so its entry 3 must be 0.
                const int expected = k < count ? row.breaks[static_cast<std::size_t>(k)] : 0;
                EXPECT_EQ(t.breaks[static_cast<std::size_t>(g * t.width + k)], expected) << "entry " << k;
            }
            EXPECT_EQ(tracing::dotCount(set, g), row.breaks.back());
            // Breaks must rise strictly, since two equal ones would leave a stroke without dots.
            for (int k = 1; k < count; ++k) {
                EXPECT_LT(tracing::breakAt(set, g, k - 1), tracing::breakAt(set, g, k));
            }
        }
    }
}

TEST(StrokeTables, CapitalAStrokesOfItsTwentyFourDots) {
    EXPECT_EQ(tracing::strokes(GlyphSet::capital, 1), 3);
    EXPECT_EQ(tracing::dotCount(GlyphSet::capital, 1), 24);
    EXPECT_EQ(tracing::breakAt(GlyphSet::capital, 1, 0), 10);
    EXPECT_EQ(tracing::breakAt(GlyphSet::capital, 1, 1), 20);
    // Entries count from 0, so this is the fourth, the zero after 10, 20 and 24.
    EXPECT_EQ(tracing::breakAt(GlyphSet::capital, 1, 3), 0);
    // Both sides of each break: a break belongs to the stroke it ends, so dot 10 is still in
    // stroke 1 and dot 11 begins stroke 2. Numbers outside 1 to 24 give stroke 0.
    const struct {
        int dot, stroke;
    } cases[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {24, 3}, {25, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tracing::strokeOfDot(GlyphSet::capital, 1, c.dot), c.stroke) << c.dot;
    EXPECT_EQ(tracing::dotsOfStroke(GlyphSet::capital, 1, 2).first, 11);
    EXPECT_EQ(tracing::dotsOfStroke(GlyphSet::capital, 1, 2).last, 20);
    EXPECT_EQ(tracing::dotsOfStroke(GlyphSet::capital, 1, 4).last, 0);
}

// The breaks are 4 and 5, so the second stroke has the same first and last dot.
TEST(StrokeTables, SmallIEndsInALoneDot) {
    EXPECT_EQ(tracing::dotCount(GlyphSet::small, 9), 5);
    EXPECT_EQ(tracing::dotsOfStroke(GlyphSet::small, 9, 1).last, 4);
    EXPECT_EQ(tracing::dotsOfStroke(GlyphSet::small, 9, 2).first, 5);
    EXPECT_EQ(tracing::dotsOfStroke(GlyphSet::small, 9, 2).last, 5);
}

TEST(StrokeTables, LargestGlyphs) {
    int mostDots = 0, mostStrokes = 0;
    for (const GlyphSet set : glyph_test::kAllSets) {
        for (int g = 1; g <= tracing::glyphCount(set); ++g) {
            mostDots = std::max(mostDots, tracing::dotCount(set, g));
            mostStrokes = std::max(mostStrokes, tracing::strokes(set, g));
        }
    }
    EXPECT_EQ(tracing::dotCount(GlyphSet::number, 20), 27);
    EXPECT_EQ(tracing::strokes(GlyphSet::number, 20), 4);
    EXPECT_EQ(mostDots, 27);
    EXPECT_EQ(tracing::dotCount(GlyphSet::capital, 13), 26);
    EXPECT_EQ(tracing::strokes(GlyphSet::capital, 13), 4);
    // Six strokes fill the whole row of a number, leaving no zero at its end; entry 5, checked
    // below, is the last one.
    EXPECT_EQ(tracing::strokes(GlyphSet::number, 18), 6);
    EXPECT_EQ(mostStrokes, 6);
    EXPECT_EQ(tracing::breakAt(GlyphSet::number, 18, 5), 25);
}

// The number screen can be opened with a letter's index (21 to 26): no strokes, no dots, and no
// read past the tables.
TEST(StrokeTables, IndexOutsideTheSetHasNothing) {
    // Row 21 of the numbers would start at 21 * 6 = 126, just past the array, and capital row 27
    // at 108 likewise. Index 0 lies inside the array but is no glyph.
    const struct {
        GlyphSet set;
        int glyph;
    } cases[] = {{GlyphSet::number, 21},
                 {GlyphSet::number, 26},
                 {GlyphSet::capital, 0},
                 {GlyphSet::capital, 27},
                 {GlyphSet::small, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyph);
        EXPECT_EQ(tracing::strokes(c.set, c.glyph), 0);
        EXPECT_EQ(tracing::dotCount(c.set, c.glyph), 0);
        EXPECT_EQ(tracing::breakAt(c.set, c.glyph, 0), 0);
        EXPECT_EQ(tracing::strokeOfDot(c.set, c.glyph, 1), 0);
    }
    // The entry needs its own range check: in the flat array, entry 4 of capital A would be 1 * 4
    // + 4 = 8, the first break of B, and entry -1 would fall in row 0.
    EXPECT_EQ(tracing::breakAt(GlyphSet::capital, 1, 4), 0);
    EXPECT_EQ(tracing::breakAt(GlyphSet::capital, 1, -1), 0);
}

}  // namespace
