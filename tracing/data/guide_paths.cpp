#include "tracing/data/guide_paths.h"

#include "tracing/data/path_tables.h"

namespace tracing {

std::span<const DesignPoint> guidePath(GlyphSet set, int glyph, int stroke) {
    if (set == GlyphSet::number || stroke < 1 || stroke > strokes(set, glyph)) return {};
    const auto& table = set == GlyphSet::capital ? tables::capitalGuidePaths : tables::smallGuidePaths;
    return table[static_cast<std::size_t>(glyph)][static_cast<std::size_t>(stroke - 1)];
}

}  // namespace tracing
