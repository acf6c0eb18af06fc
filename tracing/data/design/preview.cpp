// Draws every glyph of the library into one PNG to look at the designs:
//
//   glyph_preview <out.png> [capital|small|number]
//
// Each cell shows the glyph as a wide rounded stroke (about as the outline pictures draw it), the
// centre line of each stroke in its own colour with its control points, and the numbered dots.
#include <cairo.h>

#include <iostream>
#include <string>
#include <vector>

#include "tracing/data/dot_layout.h"
#include "tracing/data/guide_paths.h"
#include "tracing/data/stroke_tables.h"

namespace {

using tracing::DesignPoint;
using tracing::GlyphSet;

constexpr double kScale = 0.5;
constexpr double kFrameLeft = 360, kFrameRight = 800, kFrameBottom = 40, kFrameTop = 590;
constexpr double kCellWidth = (kFrameRight - kFrameLeft) * kScale;
constexpr double kCellHeight = (kFrameTop - kFrameBottom) * kScale;
constexpr int kColumns = 9;
constexpr double kStrokeWidth = 75;

struct Colour {
    double r, g, b;
};
constexpr Colour kStrokeColours[] = {{0.85, 0.1, 0.1}, {0.1, 0.45, 0.9}, {0.1, 0.65, 0.2},
                                     {0.8, 0.45, 0.0}, {0.6, 0.1, 0.7},  {0.0, 0.6, 0.6}};

void moveInto(cairo_t* cr, DesignPoint p) {
    cairo_move_to(cr, p.x, p.y);
}

void tracePath(cairo_t* cr, std::span<const DesignPoint> line) {
    moveInto(cr, line.front());
    for (const DesignPoint p : line.subspan(1)) cairo_line_to(cr, p.x, p.y);
    if (line.size() == 1) cairo_line_to(cr, line.front().x, line.front().y);
}

void drawGlyph(cairo_t* cr, GlyphSet set, int glyph) {
    const int strokeCount = tracing::strokes(set, glyph);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Baseline and top guides of the frame.
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.95);
    cairo_set_line_width(cr, 2);
    const double guides[] = {set == GlyphSet::small ? 168.0 : 140.0, set == GlyphSet::small ? 381.0 : 535.0};
    for (const double y : guides) {
        cairo_move_to(cr, kFrameLeft, y);
        cairo_line_to(cr, kFrameRight, y);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 578, kFrameBottom);
    cairo_line_to(cr, 578, kFrameTop);
    cairo_stroke(cr);

    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_set_line_width(cr, kStrokeWidth);
    for (int s = 1; s <= strokeCount; ++s) {
        const auto line = tracing::strokeCentreLine(set, glyph, s);
        if (line.empty()) continue;
        tracePath(cr, line);
        cairo_stroke(cr);
    }
    for (int s = 1; s <= strokeCount; ++s) {
        const auto line = tracing::strokeCentreLine(set, glyph, s);
        if (line.empty()) continue;
        const Colour c = kStrokeColours[(s - 1) % 6];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 3);
        tracePath(cr, line);
        cairo_stroke(cr);
        if (set != GlyphSet::number) {
            for (const DesignPoint p : line) {
                cairo_arc(cr, p.x, p.y, 3.5, 0, 6.2832);
                cairo_fill(cr);
            }
        }
    }
    const auto dots = tracing::dotLayout(set, glyph);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (std::size_t n = 0; n < dots.size(); ++n) {
        const Colour c = kStrokeColours[(dots[n].stroke - 1) % 6];
        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.35);
        cairo_arc(cr, dots[n].point.x, dots[n].point.y, 12, 0, 6.2832);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, dots[n].point.x + 9, dots[n].point.y + 9);
        cairo_scale(cr, 1, -1);
        cairo_set_font_size(cr, 20);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, 0, 0);
        cairo_show_text(cr, std::to_string(n + 1).c_str());
        cairo_restore(cr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: glyph_preview <out.png> [capital|small|number]\n";
        return 2;
    }
    std::vector<GlyphSet> sets = {GlyphSet::capital, GlyphSet::small, GlyphSet::number};
    if (argc == 3) {
        const std::string only = argv[2];
        sets = {only == "capital" ? GlyphSet::capital : only == "small" ? GlyphSet::small : GlyphSet::number};
    }
    int cells = 0;
    for (const GlyphSet set : sets) cells += tracing::glyphCount(set);
    const int rows = (cells + kColumns - 1) / kColumns;
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(kColumns * kCellWidth), static_cast<int>(rows * kCellHeight));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int cell = 0;
    for (const GlyphSet set : sets) {
        for (int g = 1; g <= tracing::glyphCount(set); ++g, ++cell) {
            cairo_save(cr);
            const int column = cell % kColumns;
            const int row = cell / kColumns;
            const double left = column * kCellWidth, top = row * kCellHeight;
            cairo_rectangle(cr, left, top, kCellWidth, kCellHeight);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, left + 0.5, top + 0.5, kCellWidth - 1, kCellHeight - 1);
            cairo_stroke(cr);
            // Design frame (y up) into the cell (y down).
            cairo_translate(cr, left - kFrameLeft * kScale, top + kFrameTop * kScale);
            cairo_scale(cr, kScale, -kScale);
            drawGlyph(cr, set, g);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "glyph_preview: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
