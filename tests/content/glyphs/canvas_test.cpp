#include "content/glyphs/canvas.h"

#include <gtest/gtest.h>

#include <numbers>

namespace content::glyphs {
namespace {

std::size_t offset(int px, int py) {
    return (static_cast<std::size_t>(py) * Canvas::kWidth + px) * 4;
}

TEST(Canvas, PixelRowsRunFromTheTopOfTheDesignFrame) {
    Canvas canvas;
    cairo_t* cr = canvas.context();
    cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
    cairo_rectangle(cr, 100.0, 700.0, 1.0, 1.0);  // design point (100, 700): 68 pixels from the top
    cairo_fill(cr);
    const std::span<const std::uint8_t> rgba = canvas.rgba();
    EXPECT_EQ(rgba[offset(100, 67) + 3], 255);
    EXPECT_EQ(rgba[offset(100, 67)], 255);
    EXPECT_EQ(rgba[offset(100, 68) + 3], 0);
}

TEST(Canvas, KeepsSomeRedInEveryPaintedPixelOfAFaintBlueShape) {
    Canvas canvas;
    cairo_t* cr = canvas.context();
    // Nearly transparent, almost no red, and with anti-aliased edges: where premultiplying
    // rounds red to zero.
    cairo_set_source_rgba(cr, 0.02, 0.3, 1.0, 0.05);
    cairo_arc(cr, 300.5, 300.25, 40.3, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
    canvas.keepRedWherePainted();

    const std::span<const std::uint8_t> rgba = canvas.rgba();
    int painted = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i + 3] == 0) continue;
        ++painted;
        ASSERT_GT(rgba[i], 0) << "pixel " << i / 4;
    }
    EXPECT_GT(painted, 4000);
}

TEST(Canvas, ClearLeavesATransparentCanvasWithItsFrame) {
    Canvas canvas;
    cairo_t* cr = canvas.context();
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_set_line_width(cr, 30.0);
    cairo_scale(cr, 3.0, 3.0);
    cairo_paint(cr);
    canvas.clear();
    for (const std::uint8_t byte : canvas.rgba()) ASSERT_EQ(byte, 0);

    cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
    cairo_rectangle(cr, 100.0, 700.0, 1.0, 1.0);
    cairo_fill(cr);
    EXPECT_EQ(canvas.rgba()[offset(100, 67) + 3], 255);
}

}  // namespace
}  // namespace content::glyphs
