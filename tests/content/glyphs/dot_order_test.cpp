#include <gtest/gtest.h>

#include <string>

#include "content/glyphs/canvas.h"
#include "content/glyphs/glyph_model.h"
#include "content/glyphs/glyph_painter.h"
#include "content/glyphs/picture_writer.h"
#include "decoded_png.h"

namespace content::glyphs {
namespace {

using testing::DecodedPng;

// How far the finger moves between two touch events while it follows a stroke.
constexpr double kFingerStep = 2.0;

std::string glyphName(const ::testing::TestParamInfo<GlyphId>& info) {
    switch (info.param.set) {
        case tracing::GlyphSet::capital:
            return std::string("capital_") + static_cast<char>('A' + info.param.glyph - 1);
        case tracing::GlyphSet::small:
            return std::string("small_") + static_cast<char>('a' + info.param.glyph - 1);
        case tracing::GlyphSet::number:
            break;
    }
    return "number_" + std::to_string(info.param.glyph);
}

class DotOrder : public ::testing::TestWithParam<GlyphId> {
  protected:
    GlyphModel glyph{GetParam().set, GetParam().glyph};
    Canvas canvas;

    // The dot picture's pixels exactly as the PNG holds them.
    DecodedPng dotPicture(int n) {
        canvas.clear();
        paintDot(canvas, glyph, n);
        const std::span<const std::uint8_t> rgba = canvas.rgba();
        return {Canvas::kWidth, Canvas::kHeight, {rgba.begin(), rgba.end()}};
    }
};

TEST_P(DotOrder, DotsRunAlongEachStrokeInWritingOrder) {
    for (int n = 1; n <= glyph.dotCount(); ++n) {
        const GlyphModel::Dot& dot = glyph.dot(n);
        const Polyline& line = glyph.stroke(dot.stroke);
        EXPECT_LT(distance(line.pointAt(dot.at), dot.point), 1.0) << "dot " << n << " is off its stroke";
        const bool firstOfStroke = n == 1 || glyph.dot(n - 1).stroke != dot.stroke;
        const bool onlyOfStroke =
            firstOfStroke && (n == glyph.dotCount() || glyph.dot(n + 1).stroke != dot.stroke);
        if (onlyOfStroke) {
            EXPECT_GT(dot.at, line.length() - 1.0) << "dot " << n << " should end its stroke";
        } else if (firstOfStroke) {
            EXPECT_LT(dot.at, 1.0) << "dot " << n << " should start its stroke";
        } else {
            EXPECT_GT(dot.at, glyph.dot(n - 1).at) << "dot " << n << " comes before dot " << n - 1;
        }
        EXPECT_LE(dot.from, dot.at);
        EXPECT_GE(dot.to, dot.at);
    }
}

// A finger that follows each stroke's centre line from its start, the way the tracing screen
// takes dots: only the next dot is tested, and every consecutive dot under the finger is taken.
TEST_P(DotOrder, AFingerFollowingEachStrokeTakesEveryDotByTheTimeItReachesIt) {
    int next = 1;
    DecodedPng nextPicture = dotPicture(next);
    for (int s = 1; s <= glyph.strokeCount(); ++s) {
        const Polyline& line = glyph.stroke(s);
        for (double at = 0.0;; at = std::min(at + kFingerStep, line.length())) {
            const Point finger = line.pointAt(at);
            while (next <= glyph.dotCount() && glyph.dot(next).stroke == s &&
                   nextPicture.hitsDesignPoint(finger.x, finger.y)) {
                ++next;
                if (next <= glyph.dotCount()) nextPicture = dotPicture(next);
            }
            if (next <= glyph.dotCount() && glyph.dot(next).stroke == s) {
                ASSERT_GT(glyph.dot(next).at, at) << "the finger passed dot " << next << " without taking it";
            }
            if (at >= line.length()) break;
        }
        ASSERT_TRUE(next > glyph.dotCount() || glyph.dot(next).stroke > s)
            << "stroke " << s << " left dot " << next;
    }
    EXPECT_EQ(next, glyph.dotCount() + 1);
}

// A stroke of one dot that has length (capital G's spur) is not taken where it starts, which is
// where the stroke before it ends: the finger has to draw it, at least most of the way to its end.
TEST_P(DotOrder, ALoneDotAtTheEndOfAStrokeIsTakenOnlyNearThatEnd) {
    for (int s = 1; s <= glyph.strokeCount(); ++s) {
        const Polyline& line = glyph.stroke(s);
        int dots = 0, dot = 0;
        for (int n = 1; n <= glyph.dotCount(); ++n) {
            if (glyph.dot(n).stroke != s) continue;
            ++dots;
            dot = n;
        }
        if (dots != 1 || line.length() <= 0.0) continue;
        const DecodedPng picture = dotPicture(dot);
        for (double at = 0.0; at < 0.4 * line.length(); at += 1.0) {
            const Point finger = line.pointAt(at);
            EXPECT_FALSE(picture.hitsDesignPoint(finger.x, finger.y))
                << "dot " << dot << " is taken at " << at;
        }
        const Point end = line.pointAt(line.length());
        EXPECT_TRUE(picture.hitsDesignPoint(end.x, end.y));
    }
}

INSTANTIATE_TEST_SUITE_P(AllGlyphs, DotOrder, ::testing::ValuesIn(allGlyphs()), glyphName);

}  // namespace
}  // namespace content::glyphs
