#pragma once

#include <vector>

#include "content/glyphs/polyline.h"
#include "tracing/data/stroke_tables.h"

namespace content::glyphs {

// One traced glyph as its pictures see it, in the stored frame: the centre line of each stroke and,
// for each dot, where it sits and which stretch of its stroke it colours in when taken.
class GlyphModel {
  public:
    struct Dot {
        Point point;
        int stroke = 0;     // 1-based
        double at = 0.0;    // arc length of the dot along its stroke
        double from = 0.0;  // the stretch of the stroke this dot colours: half-way back to the
        double to = 0.0;    // previous dot (or the stroke's start) to half-way to the next (or its end)
    };

    GlyphModel(tracing::GlyphSet set, int glyph);

    tracing::GlyphSet set() const { return glyphSet; }
    int glyph() const { return glyphNumber; }
    int strokeCount() const { return static_cast<int>(strokes.size()); }
    int dotCount() const { return static_cast<int>(dots.size()); }

    const Polyline& stroke(int s) const { return strokes.at(static_cast<std::size_t>(s - 1)); }
    const Dot& dot(int n) const { return dots.at(static_cast<std::size_t>(n - 1)); }

  private:
    tracing::GlyphSet glyphSet;
    int glyphNumber;
    std::vector<Polyline> strokes;
    std::vector<Dot> dots;
};

}  // namespace content::glyphs
