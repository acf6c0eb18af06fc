#pragma once

#include <vector>

#include "tracing/data/design_point.h"
#include "tracing/data/stroke_tables.h"

namespace tracing {

// One touch of a child's finger on a glyph: put down on the first dot of a stroke, moved along
// the stroke's centre line through its dots in writing order, lifted on its last dot. Points are
// in the glyph's stored frame; GlyphPlacement (glyph_placement.h) puts them on a window.
struct FingerStroke {
    int stroke = 0;  // 1-based
    std::vector<DesignPoint> points;
};

// The touches that trace glyph g dot by dot, one a stroke. Consecutive points lie at most `step`
// design units apart along the line (a finger moved once a frame covers step x 60 units a
// second). Empty for a glyph outside the set or a step that is not positive.
std::vector<FingerStroke> fingerStrokes(GlyphSet set, int glyph, float step);

// The same, ending on dot `lastDot`: the strokes before it whole, and its own stroke only as far
// as that dot, so the finger takes dots 1 to lastDot and not the next one.
std::vector<FingerStroke> fingerStrokesThrough(GlyphSet set, int glyph, int lastDot, float step);

}  // namespace tracing
