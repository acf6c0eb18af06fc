#pragma once

#include <cairo.h>

namespace content {

class FontLibrary;

// The round badge of the game's logo, a big Q with a pencil writing it, in the logo picture's
// 300 x 300 frame: its circle is centred at (150, 140) with radius 124, and its rim and shadow
// reach 12 and 6 pixels further. The logo adds the name on a ribbon; the application icon is the
// badge alone.
inline constexpr double kLogoBadgeCentreX = 150;
inline constexpr double kLogoBadgeCentreY = 140;
inline constexpr double kLogoBadgeRadius = 124;
inline constexpr double kLogoBadgeRim = 12;
inline constexpr double kLogoBadgeShadow = 6;

void drawLogoBadge(cairo_t* cr, const FontLibrary& fonts);

}  // namespace content
