#include "content/pictures/drawn_things.h"

#include <array>

#include "content/draw/canvas.h"
#include "content/draw/palette.h"
#include "content/draw/shapes.h"

namespace content {
namespace {

constexpr double kOutline = 5;

void outlineAndFill(cairo_t* cr, const Rgba& fill) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

}  // namespace

// Written in a 200 x 200 box centred at the origin.
void drawJug(cairo_t* cr, double cx, double cy, double size) {
    SavedState saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 200, size / 200);
    const Rgba body = hex(0x4DA6FF);

    // Handle, behind the body.
    cairo_new_path(cr);
    cairo_move_to(cr, 38, -52);
    cairo_curve_to(cr, 108, -62, 112, 30, 44, 42);
    cairo_set_line_width(cr, 26);
    setColor(cr, colors::ink);
    cairo_stroke(cr);
    cairo_move_to(cr, 38, -52);
    cairo_curve_to(cr, 108, -62, 112, 30, 44, 42);
    cairo_set_line_width(cr, 16);
    setColor(cr, body.darker(0.1));
    cairo_stroke(cr);

    // Body with the spout on the left of the rim.
    const auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -40, -78);
        cairo_line_to(cr, -70, -88);
        cairo_curve_to(cr, -66, -74, -56, -64, -46, -58);
        cairo_curve_to(cr, -62, -30, -78, 10, -66, 48);
        cairo_curve_to(cr, -60, 70, -44, 84, -30, 86);
        cairo_line_to(cr, 30, 86);
        cairo_curve_to(cr, 44, 84, 60, 70, 66, 48);
        cairo_curve_to(cr, 78, 10, 62, -30, 44, -58);
        cairo_line_to(cr, 46, -80);
        cairo_close_path(cr);
    };
    shape();
    cairo_save(cr);
    setVerticalGradient(cr, -88, 86, body.lighter(0.25), body.darker(0.15));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // A white band with dots round the belly.
    cairo_rectangle(cr, -100, 6, 200, 26);
    setColor(cr, colors::white);
    cairo_fill(cr);
    for (int i = -4; i <= 4; ++i) circle(cr, i * 18, 19, 6);
    setColor(cr, colors::coral);
    cairo_fill(cr);
    // Gloss.
    cairo_save(cr);
    cairo_translate(cr, -34, -18);
    cairo_rotate(cr, 0.25);
    cairo_scale(cr, 0.45, 1.0);
    circle(cr, 0, 0, 30);
    cairo_restore(cr);
    setColor(cr, colors::white.withAlpha(0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    shape();
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);

    // The rim: an opening seen from slightly above.
    cairo_save(cr);
    cairo_translate(cr, 3, -80);
    cairo_scale(cr, 1.0, 0.22);
    circle(cr, 0, 0, 44);
    cairo_restore(cr);
    outlineAndFill(cr, body.darker(0.35));
}

void drawXylophone(cairo_t* cr, double cx, double cy, double size) {
    SavedState saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 200, size / 200);

    // Two wooden rails that close in towards the short bars.
    for (double y : {-36.0, 36.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, -92, y * 1.35 - 6);
        cairo_line_to(cr, 92, y * 0.8 - 6);
        cairo_line_to(cr, 92, y * 0.8 + 6);
        cairo_line_to(cr, -92, y * 1.35 + 6);
        cairo_close_path(cr);
        outlineAndFill(cr, colors::wood);
    }

    // Eight bars in rainbow order, each shorter than the last.
    constexpr std::array<std::uint32_t, 8> kBars{0xF25555, 0xFF9F43, 0xF7D23E, 0x4CD07D,
                                                 0x2EC4B6, 0x4DA6FF, 0x7B6CFF, 0xFF8CC6};
    for (std::size_t i = 0; i < kBars.size(); ++i) {
        const double x = -80 + static_cast<double>(i) * 22.5;
        const double half = 62 - static_cast<double>(i) * 4.6;
        roundedRect(cr, x - 9, -half, 18, 2 * half, 6);
        outlineAndFill(cr, hex(kBars[i]));
        for (double y : {-0.6 * half, 0.6 * half}) circle(cr, x, y, 3);
        setColor(cr, colors::white);
        cairo_fill(cr);
    }

    // Two crossed mallets in front.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 28, 86);
        cairo_rotate(cr, side * -0.55);
        roundedRect(cr, -4, -86, 8, 92, 4);
        outlineAndFill(cr, colors::wood.lighter(0.2));
        circle(cr, 0, -92, 13);
        outlineAndFill(cr, colors::red);
        circle(cr, -4, -96, 4);
        setColor(cr, colors::white.withAlpha(0.7));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace content
