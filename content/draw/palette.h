#pragma once

#include <array>
#include <cstdint>

namespace content {

// A colour with components in [0, 1].
struct Rgba {
    double r, g, b, a = 1.0;

    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixed towards white (amount > 0) or black (amount < 0) by |amount| in [0, 1].
    Rgba lighter(double amount) const {
        const double target = amount > 0 ? 1.0 : 0.0;
        const double k = amount > 0 ? amount : -amount;
        return {r + (target - r) * k, g + (target - g) * k, b + (target - b) * k, a};
    }
    Rgba darker(double amount) const { return lighter(-amount); }
};

constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// The colours of the pack: bright and warm on calm, light grounds.
namespace colors {
constexpr Rgba white = hex(0xFFFFFF);
constexpr Rgba ink = hex(0x3A2D6B);  // dark text and outlines, a deep violet rather than black
constexpr Rgba shadow = hex(0x2A1F55, 0.28);
constexpr Rgba sky = hex(0x8FD6FF);
constexpr Rgba skyLight = hex(0xE3F6FF);
constexpr Rgba cream = hex(0xFFF7E2);
constexpr Rgba grass = hex(0x8EDB6A);
constexpr Rgba grassDark = hex(0x5DBB4B);
constexpr Rgba sun = hex(0xFFD84D);
constexpr Rgba coral = hex(0xFF6F61);
constexpr Rgba pink = hex(0xFF8CC6);
constexpr Rgba violet = hex(0x9B7BFF);
constexpr Rgba blue = hex(0x4DA6FF);
constexpr Rgba teal = hex(0x2EC4B6);
constexpr Rgba orange = hex(0xFF9F43);
constexpr Rgba green = hex(0x4CD07D);
constexpr Rgba red = hex(0xF25555);
constexpr Rgba gold = hex(0xFFC83D);
constexpr Rgba wood = hex(0xC98A4B);
}  // namespace colors

// Bright colours that follow one another in rows of tiles; neighbours always differ.
constexpr std::array<Rgba, 8> tileColors{colors::coral, colors::orange, hex(0xF7B500),  colors::green,
                                         colors::teal,  colors::blue,   colors::violet, colors::pink};

}  // namespace content
