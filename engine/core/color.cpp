#include "engine/core/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color4F::Color4F(Color4B c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color4B Color4F::toColor4B() const {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

}  // namespace engine
