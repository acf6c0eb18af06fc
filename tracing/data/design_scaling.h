#pragma once

#include <array>
#include <vector>

#include "tracing/data/design_point.h"
#include "tracing/data/stroke_tables.h"

namespace tracing {

struct WindowSize {
    float width = 0.0f;
    float height = 0.0f;
};

// Design scaling of one coordinate: x * W / Dx and y * H / Dy, with Dx = 768 on a portrait window
// and 1024 otherwise, Dy = 768 on a landscape window and 1024 otherwise. Computed as (W / Dx) * x
// in float; a coordinate with no exact float value (such as 118.42) is multiplied in double and
// the product rounded to float, so that it lands where the decimal value says.
float designToWindowX(double x, WindowSize window);
float designToWindowY(double y, WindowSize window);
DesignPoint designToWindow(DesignPoint design, WindowSize window);

// The guide paths of letter g as a letter screen holds them: entry k is the path of stroke k + 1
// in window coordinates, each point scaled from its design point; small letters are then moved
// down by 68 * H / Dy. Entries of strokes the letter does not have, and all entries for a glyph
// index outside 1 .. 26 or the number set, are empty.
std::array<std::vector<DesignPoint>, kMaxLetterStrokes> buildGuidePaths(GlyphSet set, int glyph,
                                                                        WindowSize window);

}  // namespace tracing
