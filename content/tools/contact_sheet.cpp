/*
 * Draws a grid of labelled thumbnails into one image and saves it as a PNG. The sheet's size
 * follows from the number of cells and the style, then each cell is drawn with the origin moved to
 * its corner: background first, layers over it, label below. A picture that fails to load does not
 * stop the work: it is reported on stderr, its cell is crossed out, and it is counted in the
 * result. Failing to create or write the sheet itself throws.
 */
#include "content/tools/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace content::tools {

namespace {

constexpr int kLabelHeight = 22;
constexpr int kGap = 8;
constexpr double kLabelSize = 14.0;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Cairo reports a failed load through the surface's status, not through a null pointer. Turning
// that into null lets callers test the result directly; the error surface is still released.
Surface loadPicture(const std::filesystem::path& file) {
    Surface picture(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return picture;
}

void crossOut(cairo_t* cr, double width, double height) {
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_set_line_width(cr, 4.0);
    cairo_move_to(cr, 0.0, 0.0);
    cairo_line_to(cr, width, height);
    cairo_move_to(cr, width, 0.0);
    cairo_line_to(cr, 0.0, height);
    cairo_stroke(cr);
}

// Draws one thumbnail at the current origin; returns the number of pictures that failed to load.
int drawCell(cairo_t* cr, const std::filesystem::path& resDir, const SheetCell& cell, double width,
             double height) {
    int missing = 0;
    // Counts pictures, not cells, so a cell with a missing background and a missing layer adds
    // two.
    auto report = [&](const std::string& name) {
        std::cerr << "missing or unreadable picture: " << (resDir / name).string() << '\n';
        ++missing;
    };

    cairo_save(cr);
    cairo_rectangle(cr, 0.0, 0.0, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);

    if (!cell.background.empty()) {
        if (Surface background = loadPicture(resDir / cell.background)) {
            // The background is stretched to fill the cell, whatever its proportions. Save and
            // restore keep that scale away from the layers.
            cairo_save(cr);
            cairo_scale(cr, width / cairo_image_surface_get_width(background.get()),
                        height / cairo_image_surface_get_height(background.get()));
            cairo_set_source_surface(cr, background.get(), 0.0, 0.0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            report(cell.background);
        }
    }

    double scale = 0.0;
    for (const std::string& name : cell.layers) {
        Surface picture = loadPicture(resDir / name);
        if (!picture) {
            report(name);
            continue;
        }
        const int w = cairo_image_surface_get_width(picture.get());
        const int h = cairo_image_surface_get_height(picture.get());
        // The first layer that loads sets the scale for all the layers after it, so they keep
        // their sizes relative to each other. In a 200 by 150 cell, a 400 by 600 picture gives
        // min(0.5, 0.25) = 0.25, and a 200 by 200 layer over it is then drawn 50 by 50.
        if (scale == 0.0) scale = std::min(width / w, height / h);
        cairo_save(cr);
        // The drop is measured in picture pixels, so it shrinks with the layers: 40 at scale 0.25
        // moves them 10 pixels down.
        cairo_translate(cr, width / 2.0, height / 2.0 + cell.drop * scale);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.get(), -w / 2.0, -h / 2.0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // Drawn last so that it lies over the layers, and before the restore so that the clip keeps it
    // inside the thumbnail.
    if (missing > 0) crossOut(cr, width, height);
    cairo_restore(cr);

    // The label strip lies outside the thumbnail's clip, so it needs a fresh state with a clip of
    // its own.
    cairo_save(cr);
    cairo_rectangle(cr, 0.0, height, width, kLabelHeight);
    cairo_clip(cr);  // a long label stops at its own thumbnail
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kLabelSize);
    cairo_move_to(cr, 2.0, height + kLabelSize + 2.0);
    cairo_show_text(cr, cell.label.c_str());
    cairo_restore(cr);
    return missing;
}

}  // namespace

int writeContactSheet(const std::filesystem::path& resDir, const std::vector<SheetCell>& cells,
                      SheetStyle style, const std::filesystem::path& sheet) {
    const int columns = std::max(1, style.columns);
    // Rounds up so that a part-filled row gets its space: 10 cells in 4 columns make 13 / 4 = 3
    // rows. With no cells, one blank row remains.
    const int rows = std::max<int>(1, (static_cast<int>(cells.size()) + columns - 1) / columns);
    const int cellWidth = std::max(16, style.cellWidth);
    const int cellHeight = cellWidth * 3 / 4;
    const int pitchX = cellWidth + kGap;
    const int pitchY = cellHeight + kLabelHeight + kGap;

    // One gap comes before the first cell and one after each, so 4 columns of 200 make 8 + 4 * 208
    // = 840 pixels.
    Surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kGap + columns * pitchX, kGap + rows * pitchY));
    Context cr(cairo_create(surface.get()));
    // A context made on a failed surface carries that error too, so this one check covers both.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create the contact sheet");
    cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
    cairo_paint(cr.get());

    int missing = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        cairo_save(cr.get());
        cairo_translate(cr.get(), kGap + column * pitchX, kGap + row * pitchY);
        missing += drawCell(cr.get(), resDir, cells[i], cellWidth, cellHeight);
        cairo_restore(cr.get());
    }

    if (cairo_surface_write_to_png(surface.get(), sheet.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + sheet.string());
    }
    return missing;
}

}  // namespace content::tools
