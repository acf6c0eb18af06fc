#include "engine/core/picture_trim.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Trimming a picture that keeps more than this share of its pixels saves too little memory and
// drawing to be worth its changed geometry.
constexpr long long kKeptShareNumerator = 3;
constexpr long long kKeptShareDenominator = 4;

}  // namespace

void AlphaBox::addRow(int y, const std::uint8_t* row, int width, std::uint32_t alphaMask) {
    const auto pixel = [row](int x) {
        std::uint32_t value;
        std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
        return value;
    };
    // Most rows of a dot picture are transparent all along: one pass that the compiler can
    // vectorise tells them apart before any pixel is looked for.
    std::uint32_t any = 0;
    for (int x = 0; x < width; ++x) any |= pixel(x);
    if ((any & alphaMask) == 0) return;
    int first = 0;
    while ((pixel(first) & alphaMask) == 0) ++first;
    int last = width - 1;
    while ((pixel(last) & alphaMask) == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
}

std::optional<PixelRect> AlphaBox::keptArea(int width, int height) const {
    if (right < 0) return PixelRect{0, 0, 1, 1};
    const int x = std::max(left - 1, 0);
    const int y = std::max(top - 1, 0);
    const PixelRect area{x, y, std::min(right + 2, width) - x, std::min(bottom + 2, height) - y};
    const long long whole = static_cast<long long>(width) * height;
    if (area.area() * kKeptShareDenominator > whole * kKeptShareNumerator) return std::nullopt;
    return area;
}

std::optional<PixelRect> trimmedArea(const SDL_Surface& picture) {
    const SDL_PixelFormat* format = picture.format;
    if (!format || format->BytesPerPixel != 4 || format->Amask == 0) return std::nullopt;
    // A surface that must be locked (RLE-packed) has no plain rows to read.
    if (!picture.pixels || SDL_MUSTLOCK(&picture) || picture.w <= 0 || picture.h <= 0) return std::nullopt;

    AlphaBox box;
    const auto* bytes = static_cast<const std::uint8_t*>(picture.pixels);
    for (int y = 0; y < picture.h; ++y)
        box.addRow(y, bytes + static_cast<std::ptrdiff_t>(y) * picture.pitch, picture.w, format->Amask);
    return box.keptArea(picture.w, picture.h);
}

}  // namespace engine
