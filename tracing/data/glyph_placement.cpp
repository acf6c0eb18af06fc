#include "tracing/data/glyph_placement.h"

#include "tracing/data/dot_layout.h"
#include "tracing/data/guide_paths.h"

namespace tracing {

GlyphPlacement::GlyphPlacement(GlyphSet set, WindowSize window)
    : centre(designToWindow(glyphCentre(set), window)), pictureScale(designToWindowY(1.0, window)) {}

DesignPoint GlyphPlacement::toWindow(DesignPoint stored) const {
    const auto place = [this](float middle, float offset) {
        return static_cast<float>(static_cast<double>(middle) + static_cast<double>(offset) * pictureScale);
    };
    return {place(centre.x, stored.x - kStoredFrameCentre.x),
            place(centre.y, stored.y - kStoredFrameCentre.y)};
}

std::array<std::vector<DesignPoint>, kMaxLetterStrokes> buildGuidePaths(GlyphSet set, int glyph,
                                                                        WindowSize window) {
    const GlyphPlacement placement(set, window);
    std::array<std::vector<DesignPoint>, kMaxLetterStrokes> paths;
    for (int stroke = 1; stroke <= kMaxLetterStrokes; ++stroke) {
        for (const DesignPoint point : guidePath(set, glyph, stroke)) {
            paths[static_cast<std::size_t>(stroke - 1)].push_back(placement.toWindow(point));
        }
    }
    return paths;
}

}  // namespace tracing
