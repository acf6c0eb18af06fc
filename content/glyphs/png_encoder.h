#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

namespace content::glyphs {

// Encodes 8-bit RGBA pictures as PNG, with no time stamp or other chunk that could differ between
// runs. One encoder serves many pictures in turn and keeps its buffers and compressor between
// them: at 1024 x 768 a fresh set of buffers per picture costs more than the encoding.
class PngEncoder {
  public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The PNG of the pixels (rows top to bottom, red first, not premultiplied); valid until the
    // next call.
    std::span<const std::uint8_t> encode(std::span<const std::uint8_t> rgba, int width, int height);

  private:
    z_stream stream{};
    std::vector<std::uint8_t> filtered;
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint8_t> png;

    void filterRows(std::span<const std::uint8_t> rgba, int width, int height);
    void compressRows();
};

}  // namespace content::glyphs
