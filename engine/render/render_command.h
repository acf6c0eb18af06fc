#pragma once

#include <array>
#include <functional>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

// Blend factors as the usual GL pair names them.
enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;

    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // src alpha, one minus src alpha
    static const BlendFunc ALPHA_PREMULTIPLIED;      // one, one minus src alpha
    static const BlendFunc ADDITIVE;                 // src alpha, one
    static const BlendFunc DISABLE;                  // one, zero
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha,
                                                              BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};

// One corner of a textured quad: a world position (GL-style, points), a texture coordinate
// (0..1, origin at the top left of the picture) and a colour that multiplies the texture.
struct QuadVertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// Corners in the order bottom-left, bottom-right, top-right, top-left.
using Quad = std::array<QuadVertex, 4>;

// A callback that the renderer runs in its place in the queue (at render()).
class CustomCommand {
  public:
    void init(float order) { globalZOrder = order; }
    float getGlobalZOrder() const { return globalZOrder; }

    std::function<void()> func;

  private:
    float globalZOrder = 0.0f;
};

}  // namespace engine
