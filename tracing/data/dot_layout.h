#pragma once

#include <span>
#include <vector>

#include "tracing/data/design_point.h"
#include "tracing/data/stroke_tables.h"

namespace tracing {

// Vertical offset between the stored frame of the small letters and where they are drawn: the
// small glyph centre is (512, 316), the stored paths are around (512, 384).
inline constexpr float kSmallLetterDrop = 68.0f;

// Centre of a glyph's pictures on screen, as a design point: (512, 384) for capitals and
// numbers, (512, 316) for small letters. Where the stored points land: glyph_placement.h.
DesignPoint glyphCentre(GlyphSet set);

// The centre line of stroke s (1-based) of glyph g in the stored frame: the guide path for
// letters, the stroke polyline for numbers. Empty where the glyph has no such stroke.
std::span<const DesignPoint> strokeCentreLine(GlyphSet set, int glyph, int stroke);

// Where dot n sits, and which stroke (1-based) it belongs to.
struct DotPlacement {
    DesignPoint point;
    int stroke = 0;
};

// The dots of glyph g, entry n - 1 for dot n, in the stored frame. The m dots of a stroke are
// spread evenly by arc length along its centre line in writing order: the first on the stroke's
// first point, the last on its last point. A stroke of one dot has it on its last point, where the
// finger must draw to (the end of capital G's spur; the point itself for the dot of an i).
// Empty for a glyph index outside the set.
std::vector<DotPlacement> dotLayout(GlyphSet set, int glyph);

// Point of dot n (1-based) in the stored frame; (0, 0) when the glyph has no dot n.
DesignPoint dotPoint(GlyphSet set, int glyph, int dot);

}  // namespace tracing
