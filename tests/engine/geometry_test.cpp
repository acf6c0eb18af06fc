/*
 * Pins down the edge cases of rectangles, affine transforms and vectors with small worked values,
 * without starting the engine. Results that pass through roots or an inverse are compared with a
 * tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/geometry.h"

namespace engine {
namespace {

TEST(RectTest, ContainsPointCountsTheEdges) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The rectangle spans x 10 to 40 and y 20 to 60, both ends included. The failing points lie
    // about 0.001 beyond one edge each.
    const Case cases[] = {
        {{10, 20}, true},       {{40, 60}, true},       {{25, 40}, true},       {{9.999f, 40}, false},
        {{40.001f, 40}, false}, {{25, 19.999f}, false}, {{25, 60.001f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.containsPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(RectTest, IntersectsWhenOnlyEdgesOrCornersTouch) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool intersects;
    };
    const Case cases[] = {
        {{10, 0, 5, 5}, true},     // right edge
        {{-5, 10, 5, 5}, true},    // top-left corner
        {{2, 2, 2, 2}, true},      // inside
        {{-5, -5, 20, 20}, true},  // around
        {{10.5f, 0, 5, 5}, false}, {{0, -5.5f, 5, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.intersectsRect(c.other), c.intersects) << c.other.origin.x << ", " << c.other.origin.y;
        // Asked the other way round as well, since the answer must not depend on which rectangle
        // is the receiver.
        EXPECT_EQ(c.other.intersectsRect(r), c.intersects);
    }
}

TEST(AffineTransformTest, ComposesInverseAndRotatesClockwise) {
    const AffineTransform t = AffineTransform::translation(5, -3) * AffineTransform::rotationClockwise(90) *
                              AffineTransform::scaling(2, 3);
    // (1, 0) scaled to (2, 0), turned clockwise in a y-up frame to (0, -2), moved to (5, -5).
    EXPECT_EQ(t.apply(Vec2(1, 0)), Vec2(5, -5));
    const Vec2 p(7.5f, -2.25f);
    const Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-5f);
    EXPECT_NEAR(back.y, p.y, 1e-5f);
    // Scaling x by 0 flattens the plane and cannot be undone; the identity is returned instead of
    // dividing by zero.
    EXPECT_EQ(AffineTransform::scaling(0, 1).inverse(), AffineTransform::IDENTITY);
}

TEST(AffineTransformTest, MapsRectToItsBounds) {
    // The corner (2, 0) lands on (1.41, -1.41), (0, 2) on (1.41, 1.41) and (2, 2) on (2.83, 0),
    // while the origin stays. The bounds therefore reach from 0 to twice the root of 2 across, and
    // one root of 2 either way vertically.
    const Rect box = AffineTransform::rotationClockwise(45).apply(Rect(0, 0, 2, 2));
    const float half = std::sqrt(2.0f);
    EXPECT_NEAR(box.getMinX(), 0.0f, 1e-5f);
    EXPECT_NEAR(box.getMaxX(), 2 * half, 1e-5f);
    EXPECT_NEAR(box.getMinY(), -half, 1e-5f);
    EXPECT_NEAR(box.getMaxY(), half, 1e-5f);
}

TEST(Vec2Test, LengthDistanceAndNormal) {
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5.0f);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5.0f);
    // A zero vector has no direction, so it comes back unchanged rather than as 0 / 0.
    EXPECT_EQ(Vec2::ZERO.normalized(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(Vec2(0, -7).normalized().y, -1.0f);
}

}  // namespace
}  // namespace engine
