#include "tracing/data/design_scaling.h"

#include <gtest/gtest.h>

namespace {

using tracing::DesignPoint;
using tracing::WindowSize;

TEST(DesignScaling, FrameFollowsTheWindowShape) {
    const struct {
        WindowSize window;
        DesignPoint design, expected;
    } cases[] = {
        {{2048, 1536}, {512, 384}, {1024, 768}},  {{1280, 800}, {512, 384}, {640, 400}},
        {{768, 1024}, {512, 384}, {512, 384}},   // portrait: 768 x 1024 frame
        {{1000, 1000}, {512, 384}, {500, 375}},  // square: 1024 both ways
        {{2048, 1536}, {568, 512}, {1136, 1024}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tracing::designToWindow(c.design, c.window), c.expected)
            << c.window.width << " x " << c.window.height;
    }
}

// A coordinate such as 118.42 has no exact float value; it is multiplied in double so that it lands
// where the decimal says, where the single-precision product would land one step off.
TEST(DesignScaling, InexactCoordinatesAreMultipliedInDouble) {
    const WindowSize window{1280, 800};
    const float viaDouble = static_cast<float>(800.0 / 768.0 * 118.42);
    const float viaFloat = (800.0f / 768.0f) * 118.42f;
    ASSERT_NE(viaDouble, viaFloat);
    EXPECT_EQ(tracing::designToWindowY(118.42, window), viaDouble);
    // Exact coordinates keep the single-precision product.
    EXPECT_EQ(tracing::designToWindowY(333.0, window), (800.0f / 768.0f) * 333.0f);
    EXPECT_EQ(tracing::designToWindowX(118.42, window), static_cast<float>(1.25 * 118.42));
}

}  // namespace
