#pragma once

#include <array>
#include <vector>

#include "tracing/data/design_point.h"
#include "tracing/data/design_scaling.h"
#include "tracing/data/stroke_tables.h"

namespace tracing {

// Where a glyph lands in a window: its pictures and everything drawn over them (the guide paths
// and the hand, the dots' places, a finger that traces it).
//
// A glyph picture is a full 1024 x 768 frame whose pixel (px, py) from the top left shows the
// stored point (px, 768 - py). It is drawn with its middle on the glyph centre (a design point)
// at the design scale H / Dy, so a stored point p lands at
//
//   window = designToWindow(glyph centre) + (p - (512, 384)) * H / Dy.
//
// On a 4:3 window this is the design point p (small letters 68 lower) scaled as every layout is;
// on a wider one the design scaling would stretch points sideways, off the pictures, while this
// keeps them on them. Computed in double and rounded once, so that on windows whose design
// factors are exact (1024 x 768, 2048 x 1536) the two agree to the last bit.
class GlyphPlacement {
  public:
    GlyphPlacement(GlyphSet set, WindowSize window);

    // The window position of the pictures' middle, and their uniform scale.
    DesignPoint pictureCentre() const { return centre; }
    float scale() const { return pictureScale; }

    // The window position of a point of the stored frame.
    DesignPoint toWindow(DesignPoint stored) const;

  private:
    DesignPoint centre;
    float pictureScale;
};

// The middle of the stored frame, which the pictures' middle shows.
inline constexpr DesignPoint kStoredFrameCentre{512.0f, 384.0f};

// The guide paths of letter g as a letter screen holds them: entry k is the path of stroke k + 1
// in window coordinates. Entries of strokes the letter does not have, and all entries for a glyph
// index outside 1 .. 26 or the number set, are empty.
std::array<std::vector<DesignPoint>, kMaxLetterStrokes> buildGuidePaths(GlyphSet set, int glyph,
                                                                        WindowSize window);

}  // namespace tracing
