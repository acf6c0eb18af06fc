#pragma once

#include <cairo.h>

#include <string>

#include "content/draw/fonts.h"

namespace content {

// A bright rounded tile with a white letter or number on it, in a square of the given size whose
// top-left corner is at (x, y): the look of the pickers' and games' tiles.
void drawGlyphTile(cairo_t* cr, const FontLibrary& fonts, const std::string& text, const Rgba& color,
                   double x, double y, double size);

}  // namespace content
