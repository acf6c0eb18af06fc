#include "tracing/data/number_strokes.h"

#include <gtest/gtest.h>

#include "tests/tracing/data/glyph_tables.h"
#include "tracing/data/stroke_tables.h"

namespace {

using tracing::DesignPoint;
using tracing::GlyphSet;

struct Span {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    void add(DesignPoint p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    float width() const { return right - left; }
};

Span spanOfStrokes(int number, int firstStroke, int lastStroke) {
    Span span;
    for (int s = firstStroke; s <= lastStroke; ++s) {
        for (const DesignPoint p : tracing::numberStroke(number, s)) span.add(p);
    }
    return span;
}

TEST(NumberStrokes, OneCentreLinePerStrokeInsideTheCapitalFrame) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        for (int s = 1; s <= tracing::kMaxNumberStrokes; ++s) {
            const auto line = tracing::numberStroke(n, s);
            EXPECT_EQ(line.size() >= 2, s <= tracing::strokes(GlyphSet::number, n)) << "stroke " << s;
            for (std::size_t i = 1; i < line.size(); ++i) {
                // Close enough to draw as it stands: straight strokes have two points, curves many.
                if (line.size() > 2) {
                    EXPECT_LT(glyph_test::distance(line[i - 1], line[i]), 8.0) << "stroke " << s;
                }
            }
        }
        const Span span = spanOfStrokes(n, 1, tracing::strokes(GlyphSet::number, n));
        EXPECT_GE(span.bottom, 125.0f);
        EXPECT_LE(span.top, 545.0f);
        EXPECT_GE(span.left, 380.0f);
        EXPECT_LE(span.right, 780.0f);
        EXPECT_NEAR((span.left + span.right) / 2, 578.0f, 40.0f);
    }
    EXPECT_TRUE(tracing::numberStroke(21, 1).empty());
    EXPECT_TRUE(tracing::numberStroke(0, 1).empty());
    EXPECT_TRUE(tracing::numberStroke(1, 3).empty());
}

// Two-digit numbers: the first digit's strokes come first and stand on the left; each digit is
// narrower than it is on its own. The first digit is a one of two strokes (a two for 20).
TEST(NumberStrokes, TwoDigitNumbersSetNarrowedDigitsSideBySide) {
    for (int n = 10; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const int tens = n / 10, units = n % 10;
        const int leading = tracing::strokes(GlyphSet::number, tens);
        ASSERT_EQ(leading, 2);
        const Span first = spanOfStrokes(n, 1, leading);
        const Span second = spanOfStrokes(n, leading + 1, tracing::strokes(GlyphSet::number, n));
        EXPECT_LT(first.right, second.left);
        EXPECT_LT(first.width(), spanOfStrokes(tens, 1, leading).width());
        if (units != 0) {
            EXPECT_EQ(tracing::strokes(GlyphSet::number, n) - leading,
                      tracing::strokes(GlyphSet::number, units));
            EXPECT_LT(second.width(),
                      spanOfStrokes(units, 1, tracing::strokes(GlyphSet::number, units)).width());
        }
        // The first digit is the single digit narrowed: the same strokes, the same heights.
        for (int s = 1; s <= leading; ++s) {
            const auto alone = tracing::numberStroke(tens, s), paired = tracing::numberStroke(n, s);
            ASSERT_FALSE(alone.empty());
            EXPECT_NEAR(paired.front().y, alone.front().y, 1.0f);
            EXPECT_NEAR(paired.back().y, alone.back().y, 1.0f);
        }
    }
}

}  // namespace
