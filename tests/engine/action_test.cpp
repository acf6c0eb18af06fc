/*
 * Runs actions on nodes of a scene and checks where the nodes stand after a known amount of time.
 * A test hands an action to a node, steps the director by frames of 1/60 s or by a chosen dt, then
 * reads the node and its count of running actions. The easing test is the exception: it starts its
 * actions and sets their progress by hand. Exact comparisons are used where an action must land on
 * its end value, tolerances where rounding may show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine_fixture.h"

namespace engine {
namespace {

class ActionTest : public testing::EngineTest {
  protected:
    // Made on the first call and the same node from then on. The scene owns it and the fixture
    // keeps a plain pointer, so a test that never calls this has no extra child in its scene.
    Node* node() {
        if (!target) target = scene().addChild(Node::create());
        return target;
    }
    // Steps dt at a time for the given number of steps.
    void stepBy(float dt, int steps) {
        for (int i = 0; i < steps; ++i) director().step(dt);
    }

  private:
    Node* target = nullptr;
};

TEST_F(ActionTest, MoveEndsExactlyOnTheFrameItsTimeIsUp) {
    node()->setPosition(0.1f, 0.7f);
    node()->runAction(MoveTo::create(0.5f, {0.3f, 1.9f}));
    // 29 frames are 0.483 s of the 0.5 s, so the move must still be running; the 30th ends it.
    stepFrames(29);
    EXPECT_NE(node()->getPosition(), Vec2(0.3f, 1.9f));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    stepFrames(1);
    // Compared without tolerance on purpose: these decimals have no exact float form, and start
    // plus difference could miss the target by a rounding error.
    EXPECT_EQ(node()->getPosition(), Vec2(0.3f, 1.9f));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceHandsLeftOverTimeToTheNextAction) {
    node()->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100})));
    // 0.3 s: the first move is over exactly and the second has had its 0.05 s.
    stepBy(0.1f, 3);
    EXPECT_EQ(node()->getPositionX(), 100.0f);
    // 0.05 s of the second move's 0.25 s is a fifth of its 100 points.
    EXPECT_NEAR(node()->getPositionY(), 20.0f, 1e-3f);
    stepBy(0.1f, 2);
    EXPECT_EQ(node()->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceBoundariesCallInOrderWithinOneStep) {
    std::vector<std::string> calls;
    node()->runAction(Sequence::create(
        CallFunc::create([&] { calls.push_back("a"); }), DelayTime::create(0.5f),
        CallFunc::create([&] { calls.push_back("b"); }), CallFunc::create([&] { calls.push_back("c"); }),
        DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back("d"); })));
    // An instant action at the head of a sequence needs no waiting: it is called in the very first
    // step.
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    stepFrames(29);  // 0.5 s
    // The delay ends in this step, and both calls behind it take no time, so they run in the same
    // step, in their order.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    stepFrames(29);
    EXPECT_EQ(calls.size(), 3u);
    stepFrames(1);  // 1.0 s
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ActionTest, RepeatRunsEachRoundToItsEnd) {
    int calls = 0;
    node()->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })), 3));
    // One step longer than a round: the first round's 0.1 s ends with its call, and the 0.05 s
    // left over takes the second round halfway, 10 + 5 = 15.
    stepBy(0.15f, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node()->getPositionX(), 15.0f, 1e-3f);
    stepBy(0.15f, 1);  // 0.3 s: the last round ends exactly
    // The second step crosses two round ends, at 0.2 s and 0.3 s, and the call must be made for
    // both.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node()->getPositionX(), 30.0f);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatOfTheLargestCountKeepsGoing) {
    int calls = 0;
    auto repeat = Repeat::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })), 4294967295u);
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->getTimes(), 4294967295u);
    // The product is 2147483647.5, which a float would round to 2147483648, hence the duration in
    // double.
    EXPECT_DOUBLE_EQ(repeat->getPreciseDuration(), 0.5 * 4294967295.0);
    node()->runAction(std::move(repeat));
    // 600 frames are 10 s, or 20 rounds of 0.5 s, the last of them ending just on the final frame.
    stepFrames(600);
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverCarriesTimeAcrossRounds) {
    // Place puts the node back to 0 at the start of a round, so the position tells how far into
    // its round the action is.
    node()->runAction(
        RepeatForever::create(Sequence::create(Place::create({0, 0}), MoveBy::create(0.25f, {100, 0}))));
    // Steps of 1/8 s add up without rounding.
    stepBy(0.125f, 3);  // one round done, 0.125 s into the next
    EXPECT_EQ(node()->getPositionX(), 50.0f);
    stepBy(0.125f, 5);  // 1.0 s: exactly at the end of the fourth round
    // At a round's exact end the node still shows that round's end, 100. The next round's Place
    // must wait for the next step, or this would read 0.
    EXPECT_EQ(node()->getPositionX(), 100.0f);
    stepBy(0.125f, 1);
    EXPECT_EQ(node()->getPositionX(), 50.0f);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsTheLongest) {
    node()->runAction(Spawn::create(ScaleTo::create(0.5f, 2.0f), RotateBy::create(1.0f, 90.0f)));
    stepFrames(30);
    // The shorter part has ended and keeps its final value while the rotation, at 45 of 90
    // degrees, holds the spawn open.
    EXPECT_EQ(node()->getScale(), 2.0f);
    EXPECT_NEAR(node()->getRotation(), 45.0f, 1e-3f);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    stepFrames(30);
    EXPECT_EQ(node()->getRotation(), 90.0f);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

// Both moves write the same position, so they must add their own change to it. If one set the
// position from its own start, it would wipe out what the other had done.
TEST_F(ActionTest, MovesStackWhenTheyRunTogether) {
    node()->runAction(MoveBy::create(1.0f, {100, 0}));
    node()->runAction(MoveBy::create(0.5f, {0, 50}));
    stepFrames(60);
    EXPECT_NEAR(node()->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node()->getPositionY(), 50.0f, 1e-3f);
}

TEST_F(ActionTest, JumpRisesToItsHeightAndLands) {
    // Two hops in 1 s take 0.5 s each, so the first is at its top after 0.25 s, or 15 frames.
    node()->runAction(JumpBy::create(1.0f, {100, 0}, 30.0f, 2));
    stepFrames(15);  // the top of the first hop
    EXPECT_NEAR(node()->getPositionY(), 30.0f, 1e-3f);
    stepFrames(15);  // between the hops
    EXPECT_NEAR(node()->getPositionY(), 0.0f, 1e-3f);
    stepFrames(30);
    EXPECT_EQ(node()->getPosition(), Vec2(100, 0));

    // Starts from (100, 0) and must land on the target exactly, although its coordinates are not
    // exact floats; 18 frames are the whole 0.3 s.
    node()->runAction(JumpTo::create(0.3f, {-7.3f, 2.1f}, 100.0f, 1));
    stepFrames(18);
    EXPECT_EQ(node()->getPosition(), Vec2(-7.3f, 2.1f));
}

TEST_F(ActionTest, FadesChangeOpacity) {
    node()->setOpacity(0);
    node()->runAction(FadeIn::create(0.5f));
    stepFrames(15);
    // Half of 255 is 127.5, so the tolerance leaves room for rounding either way.
    EXPECT_NEAR(node()->getOpacity(), 128, 1);
    stepFrames(15);
    EXPECT_EQ(node()->getOpacity(), 255);
    node()->runAction(FadeOut::create(0.1f));
    stepFrames(6);
    EXPECT_EQ(node()->getOpacity(), 0);
}

TEST_F(ActionTest, InstantActions) {
    node()->runAction(Sequence::create(Hide::create(), Place::create({4, 5})));
    stepFrames(1);
    EXPECT_FALSE(node()->isVisible());
    EXPECT_EQ(node()->getPosition(), Vec2(4, 5));
    node()->runAction(Show::create());
    stepFrames(1);
    EXPECT_TRUE(node()->isVisible());
}

TEST_F(ActionTest, EasingsMeetTheirEndPointsExactly) {
    using Make = std::unique_ptr<ActionInterval> (*)(std::unique_ptr<ActionInterval>);
    const Make makers[] = {
        [](std::unique_ptr<ActionInterval> a) -> std::unique_ptr<ActionInterval> {
            return EaseBackOut::create(std::move(a));
        },
        [](std::unique_ptr<ActionInterval> a) -> std::unique_ptr<ActionInterval> {
            return EaseBackIn::create(std::move(a));
        },
        [](std::unique_ptr<ActionInterval> a) -> std::unique_ptr<ActionInterval> {
            return EaseBackInOut::create(std::move(a));
        },
        [](std::unique_ptr<ActionInterval> a) -> std::unique_ptr<ActionInterval> {
            return EaseSineIn::create(std::move(a));
        },
        [](std::unique_ptr<ActionInterval> a) -> std::unique_ptr<ActionInterval> {
            return EaseSineOut::create(std::move(a));
        },
    };
    for (const Make make : makers) {
        Node* n = scene().addChild(Node::create());
        n->setPosition(3.3f, 0.0f);
        auto eased = make(MoveTo::create(0.5f, {91.7f, 0.0f}));
        // No stepping here: the action is started and given progress 0 and 1 directly, so a miss
        // can come from the curve or the move but not from the timing.
        eased->startWithTarget(n);
        eased->updateProgress(0.0);
        EXPECT_EQ(n->getPositionX(), 3.3f);
        eased->updateProgress(1.0);
        EXPECT_EQ(n->getPositionX(), 91.7f);
    }
}

TEST_F(ActionTest, BackOutOvershootsThenSettles) {
    node()->runAction(EaseBackOut::create(MoveTo::create(1.0f, {0, 900})));
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        stepFrames(1);
        highest = std::max(highest, node()->getPositionY());
    }
    // The curve has to pass the target, but by less than 100 points, a ninth of the way.
    EXPECT_GT(highest, 900.0f);
    EXPECT_LT(highest, 1000.0f);
    EXPECT_EQ(node()->getPositionY(), 900.0f);

    // Sine in starts slowly: at half time it has gone 1 - cos(pi / 4) of the way.
    Node* slow = scene().addChild(Node::create());
    slow->runAction(EaseSineIn::create(MoveBy::create(1.0f, {100, 0})));
    stepFrames(30);
    // That is about 0.293 of the way, so 29.3 points rather than 50.
    EXPECT_NEAR(slow->getPositionX(), 100.0f * (1.0f - std::cos(3.14159265f / 4.0f)), 1e-2f);
}

TEST_F(ActionTest, BadDurationsAreRefused) {
    // NaN needs its own case: its comparisons with numbers are false, so a plain check for below
    // zero would let it through.
    const float bad[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (const float d : bad) {
        EXPECT_EQ(MoveTo::create(d, {1, 1}), nullptr);
        EXPECT_EQ(DelayTime::create(d), nullptr);
        EXPECT_EQ(FadeIn::create(d), nullptr);
    }
    // Zero is a valid duration, the edge of the accepted range.
    EXPECT_NE(DelayTime::create(0.0f), nullptr);
    // A failed part fails the whole, and running nothing is harmless.
    EXPECT_EQ(Sequence::create(MoveTo::create(-1.0f, {0, 0}), DelayTime::create(1.0f)), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(node()->runAction(nullptr), nullptr);
}

TEST_F(ActionTest, CloneAndReverse) {
    auto move = Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 20}));
    // Taken before the sequence is moved into the node below, after which `move` is empty.
    auto back = move->reverse();
    ASSERT_TRUE(back);
    node()->runAction(move->clone());
    node()->runAction(std::move(move));
    stepFrames(60);
    EXPECT_NEAR(node()->getPositionX(), 20.0f, 1e-4f);  // two moves at once: they add up
    EXPECT_NEAR(node()->getPositionY(), 40.0f, 1e-4f);
    // The reverse undoes one of the two moves, (-10, -20) in all, so from (20, 40) the node comes
    // back to (10, 20).
    node()->runAction(std::move(back));
    stepFrames(60);
    EXPECT_NEAR(node()->getPositionX(), 10.0f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), 20.0f, 1e-4f);
    // Place has no reverse, and one part without a reverse leaves the whole sequence without one.
    EXPECT_EQ(Sequence::create(Place::create({0, 0}))->reverse(), nullptr);
}

TEST_F(ActionTest, StopAndCountByTag) {
    // The returned pointer is borrowed. It serves to set the tag on the running action and is not
    // followed once the action has been stopped.
    Action* tagged = node()->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    tagged->setTag(5);
    node()->runAction(DelayTime::create(10.0f));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node()->getActionByTag(5), tagged);
    node()->stopActionByTag(5);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    node()->stopAllActions();
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
    // Frames pass after the stop to show that the rotation has truly ended; none passed while it
    // was still running.
    stepFrames(2);
    EXPECT_EQ(node()->getRotation(), 0.0f);
}

TEST_F(ActionTest, ActionsMayStopOrRemoveTheirOwnNode) {
    Node* stopper = scene().addChild(Node::create());
    // The call stops the very sequence that is making it, so the move behind it must not begin.
    stopper->runAction(Sequence::create(CallFunc::create([stopper] { stopper->stopAllActions(); }),
                                        MoveBy::create(1.0f, {50, 0})));
    Node* remover = scene().addChild(Node::create());
    remover->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), MoveBy::create(1, {1, 1})));
    Node* caller = scene().addChild(Node::create());
    // The node leaves in the middle of an endless action, at 0.05 s, and no further round may
    // start on it.
    caller->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.05f), CallFunc::create([caller] { caller->removeFromParent(); }))));
    // 12 frames are 0.2 s, past both removals. From here on the test reads the stopper and leaves
    // the other two pointers alone.
    stepFrames(12);
    EXPECT_EQ(stopper->getPosition(), Vec2::ZERO);
    EXPECT_EQ(stopper->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene().getChildren(), (std::vector<Node*>{stopper}));
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeRuns) {
    auto loose = Node::create();
    // The plain pointer is taken now because `loose` is empty once the scene has the node.
    Node* n = loose.get();
    n->runAction(MoveBy::create(0.5f, {10, 0}));
    stepFrames(60);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    scene().addChild(std::move(loose));
    // The second spent outside the scene did not count: the move still needs its full 0.5 s.
    stepFrames(30);
    EXPECT_EQ(n->getPositionX(), 10.0f);
}

}  // namespace
}  // namespace engine
