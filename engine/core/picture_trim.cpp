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

std::optional<PixelRect> trimmedArea(const SDL_Surface& picture) {
    const SDL_PixelFormat* format = picture.format;
    if (!format || format->BytesPerPixel != 4 || format->Amask == 0) return std::nullopt;
    // A surface that must be locked (RLE-packed) has no plain rows to read.
    if (!picture.pixels || SDL_MUSTLOCK(&picture) || picture.w <= 0 || picture.h <= 0) return std::nullopt;

    int left = picture.w, right = -1, top = picture.h, bottom = -1;
    const auto* bytes = static_cast<const std::uint8_t*>(picture.pixels);
    const std::uint32_t alpha = format->Amask;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(picture.w));
    for (int y = 0; y < picture.h; ++y) {
        std::memcpy(row.data(), bytes + static_cast<std::ptrdiff_t>(y) * picture.pitch, row.size() * 4);
        // Most rows of a dot picture are transparent all along: one pass that the compiler can
        // vectorise tells them apart before any pixel is looked for.
        std::uint32_t any = 0;
        for (const std::uint32_t pixel : row) any |= pixel;
        if ((any & alpha) == 0) continue;
        const auto opaque = [alpha](std::uint32_t pixel) { return (pixel & alpha) != 0; };
        const int first = static_cast<int>(std::find_if(row.begin(), row.end(), opaque) - row.begin());
        const int last =
            static_cast<int>(std::find_if(row.rbegin(), row.rend(), opaque).base() - row.begin()) - 1;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return PixelRect{0, 0, 1, 1};

    const int x = std::max(left - 1, 0);
    const int y = std::max(top - 1, 0);
    const PixelRect area{x, y, std::min(right + 2, picture.w) - x, std::min(bottom + 2, picture.h) - y};
    const long long whole = static_cast<long long>(picture.w) * picture.h;
    if (area.area() * kKeptShareDenominator > whole * kKeptShareNumerator) return std::nullopt;
    return area;
}

}  // namespace engine
