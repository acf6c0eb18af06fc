#pragma once

#include "content/glyphs/canvas.h"
#include "content/glyphs/glyph_model.h"

namespace content::glyphs {

// Width of the glyph's body, in design units: the outline's light fill and the bright colour of
// the taken dots both cover this much of each centre line. The small letters are half as tall as
// the capitals and get a thinner body, or the eyes of a, e and g close up.
double bodyWidth(tracing::GlyphSet set);

// Radius of the unseen disc around every dot; the dot picture's hit area covers at least this
// disc. A finger-sized target (a disc of 80 design units, about 9 mm on a phone) that still stops
// short of the next dot's centre, so that a finger put down on a later dot does not take this one.
inline constexpr double kHaloRadius = 42.0;

// The whole glyph, hollow: a soft border around a light body, on a faint shadow.
void paintOutline(Canvas& canvas, const GlyphModel& glyph);

// The guide of one stroke (1-based): a dashed centre line from a start marker to an arrow head.
void paintStrokeGuide(Canvas& canvas, const GlyphModel& glyph, int stroke);

// Dot n (1-based) as it shows once taken: its stretch of the body in the stroke's bright colour
// and a round marker on the dot, over an unseen halo that widens the hit area. Nothing else is
// painted, and nothing is seen outside the glyph's body.
void paintDot(Canvas& canvas, const GlyphModel& glyph, int dot);

}  // namespace content::glyphs
