#include "tracing/data/glyph_placement.h"

#include "tracing/data/dot_layout.h"
#include "tracing/data/guide_paths.h"

namespace tracing {

GlyphPlacement::GlyphPlacement(GlyphSet set, WindowSize window)
    : pictureCentre_(designToWindow(glyphCentre(set), window)), scale_(designToWindowY(1.0, window)) {}

DesignPoint GlyphPlacement::toWindow(DesignPoint stored) const {
    const auto place = [this](float centre, float offset) {
        return static_cast<float>(static_cast<double>(centre) + static_cast<double>(offset) * scale_);
    };
    return {place(pictureCentre_.x, stored.x - kStoredFrameCentre.x),
            place(pictureCentre_.y, stored.y - kStoredFrameCentre.y)};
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
