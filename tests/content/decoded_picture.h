#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace content_tests {

// A picture decoded the way the game decodes it (SDL_image), as straight RGBA with the origin at
// the top left. Empty (0 x 0) when the file cannot be read.
class DecodedPicture {
  public:
    explicit DecodedPicture(const std::filesystem::path& file);

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    bool empty() const { return pixelWidth == 0; }

    struct Rgba {
        std::uint8_t r, g, b, a;
    };
    Rgba at(int x, int y) const;
    // Every pixel, four bytes each (red first), row after row from the top.
    const std::vector<std::uint8_t>& rgba() const { return pixels; }
    // A point given from the bottom-left corner, as the game places children on a picture.
    Rgba atFromBottom(double x, double y) const;

  private:
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace content_tests
