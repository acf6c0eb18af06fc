/*
 * Checks the cardinal spline action in two ways: by asking it directly for positions at a fraction
 * of its duration, and by running it on a node and stepping frames. The frame counts rely on 60
 * steps making one second, so a two-second move takes 120.
 */
#include <gtest/gtest.h>

#include "engine/actions/cardinal_spline.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine_fixture.h"

namespace engine {
namespace {

class SplineTest : public testing::EngineTest {};

// The guide-hand form: straight from point to point, easing in and out at each.
Vec2 hermite(Vec2 p1, Vec2 p2, float t) {
    // The two weights add up to 1 and tangent terms are absent, because tension 1 makes the
    // tangents zero. At t = 0.4 the second weight is 0.48 - 0.128 = 0.352, so going from x = 100
    // to 300 gives 170.4.
    return p1 * (2 * t * t * t - 3 * t * t + 1) + p2 * (3 * t * t - 2 * t * t * t);
}

TEST_F(SplineTest, TensionOneGivesEachSegmentAnEqualShareAndTheHermiteForm) {
    const std::vector<Vec2> points{{100, 100}, {300, 100}, {300, 400}, {120, 380}, {50, 50}};
    auto spline = CardinalSplineTo::create(2.0f, points, 1.0f);
    ASSERT_TRUE(spline);
    // Four segments of 0.5 s each.
    struct Case {
        float t;
        std::size_t segment;
        float local;
    };
    // With four segments each spans 0.25 of the whole: t = 0.9 is 3.6 segments, hence segment 3 at
    // 0.6. The end stays in segment 3 at local 1, as there is no segment 4.
    const Case cases[] = {{0.0f, 0, 0.0f}, {0.1f, 0, 0.4f},   {0.25f, 1, 0.0f}, {0.3f, 1, 0.2f},
                          {0.5f, 2, 0.0f}, {0.625f, 2, 0.5f}, {0.9f, 3, 0.6f},  {1.0f, 3, 1.0f}};
    for (const Case& c : cases) {
        const Vec2 expected = hermite(points[c.segment], points[c.segment + 1], c.local);
        const Vec2 actual = spline->positionAt(c.t);
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "t = " << c.t;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "t = " << c.t;
    }
    // The control points must be hit exactly, not just within the tolerance used above.
    EXPECT_EQ(spline->positionAt(1.0f), points.back());
    EXPECT_EQ(spline->positionAt(0.25f), points[1]);
}

TEST_F(SplineTest, RunsThroughTheControlPointsAndEndsOnTheLast) {
    Node* hand = scene().addChild(Node::create());
    hand->setPosition(10, 10);
    const std::vector<Vec2> points{{100, 100}, {200, 100}, {200, 200}};
    hand->runAction(CardinalSplineTo::create(2.0f, points, 1.0f));
    stepFrames(60);  // half way: on the middle point
    EXPECT_NEAR(hand->getPositionX(), 200.0f, 1e-2f);
    EXPECT_NEAR(hand->getPositionY(), 100.0f, 1e-2f);
    stepFrames(60);
    EXPECT_EQ(hand->getPosition(), Vec2(200, 200));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(SplineTest, ASinglePointKeepsTheNodeOnIt) {
    Node* hand = scene().addChild(Node::create());
    hand->runAction(CardinalSplineTo::create(2.0f, {{42, 24}}, 1.0f));
    // Checked after every frame of the two seconds, so a passing drift off the point would fail
    // too.
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        ASSERT_EQ(hand->getPosition(), Vec2(42, 24)) << "frame " << frame;
    }
    EXPECT_EQ(CardinalSplineTo::create(2.0f, {}, 1.0f), nullptr);
}

TEST_F(SplineTest, LowerTensionCurvesButStillPassesThePoints) {
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}};
    auto spline = CardinalSplineTo::create(1.0f, points, 0.0f);
    // Two segments meet at 0.5. At 0.4 the first one is 0.8 done, and since both its ends have y =
    // 0, a negative y can only come from the tangents.
    EXPECT_EQ(spline->positionAt(0.5f), points[1]);
    // Tangents make the first segment bulge below the straight line towards the corner.
    EXPECT_LT(spline->positionAt(0.4f).y, 0.0f);
    auto back = spline->reverse();
    ASSERT_TRUE(back);
}

TEST_F(SplineTest, GuideLoopRestartsAtTheFirstPointEveryRound) {
    Node* hand = scene().addChild(Node::create());
    hand->setPosition(10, 10);
    const std::vector<Vec2> points{{100, 100}, {200, 100}};
    hand->runAction(RepeatForever::create(Sequence::create(
        FadeIn::create(0.1f), CardinalSplineTo::create(2.0f, points, 1.0f), FadeOut::create(0.1f))));
    // Five frames are 0.083 s, inside the 0.1 s fade. One round lasts 2.2 s, or 132 frames; after
    // all 140 frames the second move is about two frames old, which puts x near 100.08.
    stepFrames(5);
    EXPECT_EQ(hand->getPosition(), Vec2(10, 10));  // still fading in
    stepFrames(121);                               // 2.1 s: the move is over
    EXPECT_EQ(hand->getPosition(), Vec2(200, 100));
    stepFrames(14);  // fade out, fade in, and into the next round's move
    EXPECT_LT(hand->getPositionX(), 101.0f);
}

}  // namespace
}  // namespace engine
