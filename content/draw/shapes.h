#pragma once

#include <cairo.h>

#include <functional>

#include "content/core/scatter.h"
#include "content/draw/palette.h"

namespace content {

void setColor(cairo_t* cr, const Rgba& c);

// Paths (they start a new sub-path and do not fill or stroke).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double radius);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
          double turnDegrees = 0);
// A fluffy cloud whose bottom is flat, width w, centred at (cx, baseline).
void cloud(cairo_t* cr, double cx, double baseline, double w);
// A four-pointed twinkle.
void twinkle(cairo_t* cr, double cx, double cy, double radius);

// Sets a linear gradient from one colour at y0 to another at y1 as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
// Sets a radial gradient from the centre colour to the edge colour at the radius as the source.
void setRadialGradient(cairo_t* cr, double cx, double cy, double radius, const Rgba& centre,
                       const Rgba& edge);

// A soft shadow under a shape: the path is drawn several times, each a little wider and fainter,
// shifted by (dx, dy). Cairo has no blur; this reads as one at the sizes used here.
void softShadow(cairo_t* cr, const std::function<void()>& path, double dx, double dy, double spread,
                const Rgba& color);

// The standard raised look of the pack's buttons, tiles and boards: a soft shadow, a body filled
// with a vertical gradient of the base colour, a rim, and a gloss on the upper part.
struct RaisedStyle {
    Rgba base;
    Rgba rim = colors::white;
    double rimWidth = 5;
    double shadowOffset = 4;
    double gloss = 0.35;
};
void raisedShape(cairo_t* cr, const std::function<void()>& path, double top, double bottom,
                 const RaisedStyle& s);

// Little bits of colour strewn over a rectangle (confetti, dots, sparkles), reproducible from the
// scatter's seed.
void confetti(cairo_t* cr, Scatter& scatter, double x, double y, double w, double h, int count, double alpha);

}  // namespace content
