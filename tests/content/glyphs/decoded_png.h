#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace content::glyphs::testing {

// A picture as the game's image loader decodes it: RGBA bytes, rows from the top.
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t red(int px, int py) const { return rgba[index(px, py)]; }
    std::uint8_t alpha(int px, int py) const { return rgba[index(px, py) + 3]; }

    // Whether the game's hit test takes a touch on this pixel: drawn alone over transparent black,
    // the pixel keeps a red of at least 1 (red times alpha, rounded down).
    bool hits(int px, int py) const { return red(px, py) * alpha(px, py) >= 255; }

    // The pixel that shows a design point of the picture's frame (y up, origin bottom left).
    bool hitsDesignPoint(double x, double y) const;

  private:
    std::size_t index(int px, int py) const {
        return (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(px)) *
               4;
    }
};

std::optional<DecodedPng> decodePng(const std::filesystem::path& file);
std::optional<DecodedPng> decodePng(std::span<const std::uint8_t> bytes);

}  // namespace content::glyphs::testing
