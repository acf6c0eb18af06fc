#pragma once

#include <string>

#include "tracing/data/stroke_tables.h"

namespace content::glyphs {

// File names the tracing screens load a glyph's pictures by (glyph, dot and stroke 1-based).
std::string outlinePictureName(tracing::GlyphSet set, int glyph);
std::string dotPictureName(tracing::GlyphSet set, int glyph, int dot);
std::string strokePictureName(tracing::GlyphSet set, int glyph, int stroke);

}  // namespace content::glyphs
