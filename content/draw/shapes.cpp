#include "content/draw/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {
namespace {

constexpr double kPi = std::numbers::pi;

// Owns a pattern for as long as it is being set as the source.
void setPattern(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

}  // namespace

void setColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDegrees) {
    cairo_new_sub_path(cr);
    const double turn = turnDegrees * kPi / 180.0;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double a = -kPi / 2 + turn + i * kPi / points;
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

void cloud(cairo_t* cr, double cx, double baseline, double w) {
    const double u = w / 10.0;
    roundedRect(cr, cx - 4.6 * u, baseline - 2.4 * u, 9.2 * u, 2.4 * u, 1.2 * u);
    circle(cr, cx - 2.3 * u, baseline - 2.4 * u, 1.9 * u);
    circle(cr, cx + 0.4 * u, baseline - 3.2 * u, 2.6 * u);
    circle(cr, cx + 2.9 * u, baseline - 2.2 * u, 1.7 * u);
}

void twinkle(cairo_t* cr, double cx, double cy, double radius) {
    const double k = radius * 0.22;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - radius);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + radius, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + radius);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - radius, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - radius);
    cairo_close_path(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    setPattern(cr, p);
}

void setRadialGradient(cairo_t* cr, double cx, double cy, double radius, const Rgba& centre,
                       const Rgba& edge) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, centre.r, centre.g, centre.b, centre.a);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, edge.a);
    setPattern(cr, p);
}

void softShadow(cairo_t* cr, const std::function<void()>& path, double dx, double dy, double spread,
                const Rgba& color) {
    constexpr int kSteps = 6;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    for (int i = kSteps; i >= 1; --i) {
        cairo_new_path(cr);
        path();
        setColor(cr, color.withAlpha(color.a / kSteps));
        cairo_set_line_width(cr, 2.0 * spread * i / kSteps);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void raisedShape(cairo_t* cr, const std::function<void()>& path, double top, double bottom,
                 const RaisedStyle& s) {
    cairo_save(cr);
    if (s.shadowOffset > 0) softShadow(cr, path, 0, s.shadowOffset, s.shadowOffset, colors::shadow);
    cairo_new_path(cr);
    path();
    setVerticalGradient(cr, top, bottom, s.base.lighter(0.18), s.base.darker(0.12));
    cairo_fill_preserve(cr);
    if (s.rimWidth > 0) {
        setColor(cr, s.rim);
        cairo_set_line_width(cr, s.rimWidth);
        cairo_stroke_preserve(cr);
    }
    if (s.gloss > 0) {
        // The gloss: the upper part of the shape, lit from above.
        cairo_clip(cr);
        const double h = bottom - top;
        setVerticalGradient(cr, top, top + h * 0.55, colors::white.withAlpha(s.gloss),
                            colors::white.withAlpha(0));
        cairo_paint(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void confetti(cairo_t* cr, Scatter& scatter, double x, double y, double w, double h, int count,
              double alpha) {
    for (int i = 0; i < count; ++i) {
        const double cx = scatter.between(x, x + w);
        const double cy = scatter.between(y, y + h);
        const double size = scatter.between(4, 10);
        const Rgba color = tileColors[scatter.index(tileColors.size())].withAlpha(alpha);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, scatter.between(0, kPi));
        setColor(cr, color);
        switch (scatter.index(3)) {
            case 0:
                circle(cr, 0, 0, size * 0.5);
                break;
            case 1:
                roundedRect(cr, -size * 0.7, -size * 0.3, size * 1.4, size * 0.6, 1.5);
                break;
            default:
                twinkle(cr, 0, 0, size * 0.8);
                break;
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace content
