#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "content/glyphs/png_encoder.h"

namespace content::glyphs {

// A full-frame glyph picture being drawn: a 1024 x 768 RGBA image whose pixel (px, py), counted
// from the top left, shows the stored design point (px, 768 - py). Drawing through context() is
// in design units with y up. One canvas can draw many pictures in turn (see clear()).
class Canvas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* context() const { return cairo; }

    // Makes every pixel transparent again and puts the drawing state (source, line style, dashes)
    // back to how a new canvas starts.
    void clear();

    // Cairo keeps colours premultiplied by alpha; in a faint anti-aliased edge of a colour with
    // little red, red can round down to 0 while alpha does not, and the PNG then holds a visible
    // pixel without red. The hit test of the dot pictures reads red, so every painted pixel is
    // given at least the smallest red that survives un-premultiplying.
    void keepRedWherePainted();

    // The pixels as a PNG holds them: rows from the top, RGBA, not premultiplied. Valid until
    // the canvas is drawn on again.
    std::span<const std::uint8_t> rgba();

    // Throws std::runtime_error when the file cannot be written.
    void writePng(const std::filesystem::path& file, PngEncoder& encoder);

  private:
    cairo_surface_t* surface;
    cairo_t* cairo;
    std::vector<std::uint8_t> rgbaBytes;
};

}  // namespace content::glyphs
