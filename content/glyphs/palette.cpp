#include "content/glyphs/palette.h"

#include <array>

namespace content::glyphs {

namespace {

constexpr std::array<Colour, 6> kStrokeColours{{
    {0.96, 0.33, 0.32},  // tomato
    {1.00, 0.62, 0.12},  // orange
    {0.64, 0.40, 0.96},  // violet
    {0.94, 0.32, 0.66},  // pink
    {0.56, 0.78, 0.16},  // lime
    {0.40, 0.62, 0.98},  // cornflower
}};

}  // namespace

Colour strokeColour(int stroke) {
    const auto count = static_cast<int>(kStrokeColours.size());
    const int index = ((stroke - 1) % count + count) % count;
    return kStrokeColours[static_cast<std::size_t>(index)];
}

Colour deeper(Colour colour) {
    return {colour.r * 0.72, colour.g * 0.72, colour.b * 0.72};
}

}  // namespace content::glyphs
