#include "app/design_scaling.h"

#include <gtest/gtest.h>

#include <ostream>

namespace game {

namespace {

struct ScalingCase {
    engine::Size window;
    double x, y;
    engine::Vec2 expectedPoint;
    float expectedScale;
    engine::Vec2 expectedStretch;
};

void PrintTo(const ScalingCase& c, std::ostream* out) {
    *out << c.window.width << "x" << c.window.height << " (" << c.x << ", " << c.y << ")";
}

class DesignScaling : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(DesignScaling, MapsDesignPointsAndScales) {
    const ScalingCase& c = GetParam();
    const engine::Vec2 point = designPoint(c.x, c.y, c.window);
    EXPECT_FLOAT_EQ(point.x, c.expectedPoint.x);
    EXPECT_FLOAT_EQ(point.y, c.expectedPoint.y);
    EXPECT_FLOAT_EQ(designScale(c.window), c.expectedScale);
    EXPECT_FLOAT_EQ(stretchScale(c.window).x, c.expectedStretch.x);
    EXPECT_FLOAT_EQ(stretchScale(c.window).y, c.expectedStretch.y);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DesignScaling,
    ::testing::Values(
        ScalingCase{{2048, 1536}, 512, 384, {1024, 768}, 2.0f, {2.0f, 2.0f}},
        ScalingCase{{1280, 800}, 512, 384, {640, 400}, 800.0f / 768.0f, {1.25f, 800.0f / 768.0f}},
        ScalingCase{{768, 1024}, 512, 384, {512, 384}, 1.0f, {1.0f, 1.0f}},
        ScalingCase{{1024, 1024}, 512, 384, {512, 384}, 1.0f, {1.0f, 1.0f}},
        ScalingCase{{1920, 1080}, 1024, 768, {1920, 1080}, 1080.0f / 768.0f, {1.875f, 1080.0f / 768.0f}},
        ScalingCase{{2048, 1536}, 512, 455.04, {1024, 910.08f}, 2.0f, {2.0f, 2.0f}}));

// A coordinate with no exact float value is multiplied in double and only the product rounded,
// which lands on the decimal value where float arithmetic would miss it.
TEST(DesignScalingPrecision, InexactCoordinateIsMultipliedInDouble) {
    const engine::Size window{1280, 800};
    const float scale = 800.0f / 768.0f;
    const float inDouble = static_cast<float>(static_cast<double>(scale) * 118.42);
    const float inFloat = scale * static_cast<float>(118.42);
    ASSERT_NE(inDouble, inFloat) << "pick a case where the two ways differ";
    EXPECT_EQ(designPoint(512, 118.42, window).y, inDouble);
    // An exact coordinate takes the float product.
    EXPECT_EQ(designPoint(512, 201, window).y, scale * 201.0f);
}

}  // namespace

}  // namespace game
