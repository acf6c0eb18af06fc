#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

struct SDL_Surface;

namespace engine {

// A rectangle of whole pixels, origin at the top left of a picture.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr long long area() const { return static_cast<long long>(width) * height; }
    constexpr bool overlaps(const PixelRect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
};

// The box of a picture's pixels whose alpha is not zero, gathered a row at a time (as a decoder
// gives them), and the part of the picture worth storing that it makes.
class AlphaBox {
  public:
    // One row of `width` pixels of four bytes; alphaMask picks a pixel's alpha from the four read
    // as one word.
    void addRow(int y, const std::uint8_t* row, int width, std::uint32_t alphaMask);

    // The box grown by one transparent pixel on each side (so that filtered sampling at its edge
    // blends with transparency exactly as it would in the whole picture), kept inside the
    // picture. Nothing when trimming would not pay: the box keeps more than three quarters of the
    // pixels. A picture transparent all over keeps one pixel.
    std::optional<PixelRect> keptArea(int width, int height) const;

  private:
    int left = std::numeric_limits<int>::max();
    int right = -1;
    int top = -1;
    int bottom = -1;
};

// An octagon around a picture's pixels whose alpha is not zero: their box with its corners cut by
// the four diagonals that touch them, its corners in texture coordinates (0 to 1 across the
// picture, rows from the top). A round picture turned keeps to its outline where its box would
// reach out at the corners.
struct ContentOutline {
    std::array<std::array<double, 2>, 8> corners{};
    int count = 0;
};

// The outline of width x height ARGB pixels (alpha the top byte, rows from the top); nothing for
// a picture clear all over, and for one whose outline cuts no corner off its box (the box says
// as much).
std::optional<ContentOutline> contentOutlineOf(const std::uint32_t* argb, int width, int height);

// The part of a surface worth storing, as AlphaBox::keptArea gives it; nothing as well for a
// picture without an alpha channel.
std::optional<PixelRect> trimmedArea(const SDL_Surface& picture);

}  // namespace engine
