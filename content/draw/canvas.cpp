/*
 * Sets up a Cairo image with its drawing context and saves the finished picture as PNG. Cairo
 * keeps errors in its objects, so one from creation or drawing stays in the context until
 * writePng() turns it into an exception.
 */
#include "content/draw/canvas.h"

#include <stdexcept>
#include <string>

namespace content {

// The context is created from the surface, so the surface has to stay declared before it in the
// class.
Canvas::Canvas(int width, int height)
    : pixelWidth(width),
      pixelHeight(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(surface.get())) {
    cairo_set_antialias(context.get(), CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(context.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context.get(), CAIRO_LINE_CAP_ROUND);
}

void Canvas::writePng(const std::filesystem::path& file) const {
    if (const auto status = cairo_status(context.get()); status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("drawing " + file.filename().string() + ": " +
                                 cairo_status_to_string(status));
    cairo_surface_flush(surface.get());
    const auto status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("writing " + file.string() + ": " + cairo_status_to_string(status));
}

}  // namespace content
