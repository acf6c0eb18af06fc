#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "tracing/data/stroke_tables.h"

namespace content::glyphs {

struct GlyphId {
    tracing::GlyphSet set;
    int glyph;  // 1-based index into the set
};

// Every traced glyph: the capitals, the small letters and the numbers, in that order.
std::vector<GlyphId> allGlyphs();

// Writes the outline, stroke and dot pictures of the given glyphs into resDir (which must exist)
// on up to `threads` threads. Throws std::runtime_error when a glyph has no geometry or a file
// cannot be written; the first failure stops the remaining work.
void writePictures(const std::filesystem::path& resDir, std::span<const GlyphId> glyphs, unsigned threads);

}  // namespace content::glyphs
