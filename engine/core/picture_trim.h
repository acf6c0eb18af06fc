#pragma once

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
};

// The part of a picture worth storing: the box of its pixels whose alpha is not zero, grown by
// one transparent pixel on each side (so that filtered sampling at the box's edge blends with
// transparency exactly as it would in the whole picture), kept inside the picture.
//
// Nothing when trimming would not pay: a picture without an alpha channel, or one whose box
// keeps more than three quarters of its pixels. A picture that is transparent all over keeps
// one pixel.
std::optional<PixelRect> trimmedArea(const SDL_Surface& picture);

}  // namespace engine
