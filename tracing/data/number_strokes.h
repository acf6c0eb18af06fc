#pragma once

#include <span>

#include "tracing/data/design_point.h"

namespace tracing {

// Centre line of stroke s (1-based) of the number n (1 to 20) as a polyline in the capital frame
// (glyph centre (512, 384)), in writing order; points are a few design units apart, so the
// polyline can be drawn as it stands. Two-digit numbers list the strokes of their first digit
// first and fit both digits into the frame of one. Empty for n outside 1 .. 20 or a stroke the
// number does not have (see subLine2).
std::span<const DesignPoint> numberStroke(int number, int stroke);

}  // namespace tracing
