#pragma once

#include <cairo.h>

namespace content {

// Pictures for words that the emoji font does not picture, drawn in the same flat, friendly style,
// in a square of the given size centred at (cx, cy).
void drawJug(cairo_t* cr, double cx, double cy, double size);
void drawXylophone(cairo_t* cr, double cx, double cy, double size);

}  // namespace content
