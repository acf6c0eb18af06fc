#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels, 8 bits a channel, red first, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y), y counted from the top; 4 bytes.
    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Writes a PNG file; false (and a log line) when it cannot.
bool savePng(const Image& image, const std::string& path);
// Reads a picture file (any format SDL2_image knows); an empty image (and a log line) on failure.
Image loadImage(const std::string& path);

}  // namespace engine
