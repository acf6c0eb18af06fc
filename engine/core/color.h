/*
 * Holds colours as small value types compared channel by channel: bytes without alpha, bytes with
 * alpha, and floats. A three-channel byte colour gains an alpha to become the four-channel one,
 * which in turn converts to and from the float form.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, because the struct is still incomplete inside its own braces; the
    // constexpr values follow below it.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // The other constructors would suppress the implicit default one; this line keeps it, and it
    // gives opaque white.
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(Color3B rgb, std::uint8_t alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}

    constexpr bool operator==(const Color4B&) const = default;

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B TRANSPARENT;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

// Channels from 0 to 1.
struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    explicit Color4F(Color4B c);

    constexpr bool operator==(const Color4F&) const = default;

    // Rounded to the nearest byte, channels clamped to [0, 1].
    Color4B toColor4B() const;
};

}  // namespace engine
