#include "content/glyphs/canvas.h"

#include "content/glyphs/png_encoder.h"
#include "content/glyphs/zero_bytes.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace content::glyphs {

namespace {

// Cairo's ARGB32: one native-endian 32-bit word a pixel, alpha in the top byte, then red.
constexpr int kAlphaShift = 24;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;

std::uint32_t* row(cairo_surface_t* surface, int py) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<std::uint32_t*>(data +
                                            std::ptrdiff_t{py} * cairo_image_surface_get_stride(surface));
}

bool transparent(const std::uint32_t* pixels) {
    return allZero({reinterpret_cast<const std::uint8_t*>(pixels), sizeof(std::uint32_t) * Canvas::kWidth});
}

std::uint8_t channel(std::uint32_t word, int shift) {
    return static_cast<std::uint8_t>((word >> shift) & 0xff);
}

std::uint8_t unpremultiply(std::uint8_t value, std::uint8_t alpha) {
    // Rounded to nearest; a premultiplied value of at least 1 stays at least 1.
    return static_cast<std::uint8_t>((value * 255 + alpha / 2) / alpha);
}

}  // namespace

Canvas::Canvas()
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
      cairo(cairo_create(surface)) {
    if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot create a glyph picture surface");
    }
    // A fresh image surface is transparent black. Fixed drawing options keep every run's pixels equal.
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_tolerance(cairo, 0.05);
    cairo_translate(cairo, 0.0, kHeight);
    cairo_scale(cairo, 1.0, -1.0);
    // The state clear() returns to.
    cairo_save(cairo);
}

Canvas::~Canvas() {
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

void Canvas::clear() {
    cairo_restore(cairo);
    cairo_save(cairo);
    cairo_save(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

void Canvas::keepRedWherePainted() {
    cairo_surface_flush(surface);
    for (int py = 0; py < kHeight; ++py) {
        std::uint32_t* pixels = row(surface, py);
        if (transparent(pixels)) continue;
        for (int px = 0; px < kWidth; ++px) {
            if (channel(pixels[px], kAlphaShift) != 0 && channel(pixels[px], kRedShift) == 0) {
                pixels[px] |= 1u << kRedShift;
            }
        }
    }
    cairo_surface_mark_dirty(surface);
}

std::span<const std::uint8_t> Canvas::rgba() {
    cairo_surface_flush(surface);
    rgbaBytes.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    std::uint8_t* to = rgbaBytes.data();
    for (int py = 0; py < kHeight; ++py) {
        const std::uint32_t* pixels = row(surface, py);
        if (transparent(pixels)) {
            to += std::ptrdiff_t{4} * kWidth;  // transparent black, as assigned
            continue;
        }
        for (int px = 0; px < kWidth; ++px, to += 4) {
            const std::uint32_t word = pixels[px];
            const std::uint8_t a = channel(word, kAlphaShift);
            if (a == 0) continue;
            to[0] = unpremultiply(channel(word, kRedShift), a);
            to[1] = unpremultiply(channel(word, kGreenShift), a);
            to[2] = unpremultiply(channel(word, 0), a);
            to[3] = a;
        }
    }
    return rgbaBytes;
}

void Canvas::writePng(const std::filesystem::path& file, PngEncoder& encoder) {
    const std::span<const std::uint8_t> png = encoder.encode(rgba(), kWidth, kHeight);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace content::glyphs
