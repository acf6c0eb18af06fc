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

// A convex polygon's corners, cut by the half-plane a x + b y <= c.
std::vector<std::array<double, 2>> cutBy(const std::vector<std::array<double, 2>>& corners, double a,
                                         double b, double c) {
    std::vector<std::array<double, 2>> kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& from = corners[i];
        const auto& to = corners[(i + 1) % corners.size()];
        const double inFrom = c - (a * from[0] + b * from[1]), inTo = c - (a * to[0] + b * to[1]);
        if (inFrom >= 0) kept.push_back(from);
        // A corner on the line is kept as it is, not again as a crossing.
        if ((inFrom > 0 && inTo < 0) || (inFrom < 0 && inTo > 0)) {
            const double t = inFrom / (inFrom - inTo);
            kept.push_back({from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1])});
        }
    }
    return kept;
}

}  // namespace

std::optional<ContentOutline> contentOutlineOf(const std::uint32_t* argb, int width, int height) {
    if (!argb || width <= 0 || height <= 0) return std::nullopt;
    // Over the corners of each pixel that shows, in texels: x, y, x + y and x - y at their least
    // and most.
    int left = width, right = 0, top = height, bottom = 0;
    int leastSum = width + height, mostSum = 0, leastDifference = width, mostDifference = -height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if ((argb[static_cast<std::size_t>(y) * width + x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
            leastSum = std::min(leastSum, x + y);
            mostSum = std::max(mostSum, x + y + 2);
            leastDifference = std::min(leastDifference, x - y - 1);
            mostDifference = std::max(mostDifference, x + 1 - y);
        }
    if (left >= right) return std::nullopt;
    const bool cutsACorner = leastSum > left + top || mostSum < right + bottom ||
                             leastDifference > left - bottom || mostDifference < right - top;
    if (!cutsACorner) return std::nullopt;
    std::vector<std::array<double, 2>> corners{{double(left), double(top)},
                                               {double(right), double(top)},
                                               {double(right), double(bottom)},
                                               {double(left), double(bottom)}};
    corners = cutBy(corners, 1, 1, mostSum);
    corners = cutBy(corners, -1, -1, -leastSum);
    corners = cutBy(corners, 1, -1, mostDifference);
    corners = cutBy(corners, -1, 1, -leastDifference);
    // Each cut takes one corner for at most two: eight at most.
    ContentOutline outline;
    if (corners.size() > outline.corners.size()) return std::nullopt;
    for (const auto& [x, y] : corners)
        outline.corners[static_cast<std::size_t>(outline.count++)] = {x / width, y / height};
    return outline;
}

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
