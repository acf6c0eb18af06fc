#pragma once

#include <span>

#include "tracing/data/design_point.h"
#include "tracing/data/stroke_tables.h"

namespace tracing {

// Control points of the guide hand along stroke s (1-based) of letter g, in writing order, in the
// stored frame: capitals and small letters alike are stored around the glyph centre (512, 384);
// small letters are drawn 68 units lower (see glyph_placement.h). A straight stroke has two
// points, a curve up to 76, a lone dot one.
// Empty for the number set (numbers have no guide hand), for g outside 1 .. 26 and for a stroke
// the letter does not have.
std::span<const DesignPoint> guidePath(GlyphSet set, int glyph, int stroke);

}  // namespace tracing
