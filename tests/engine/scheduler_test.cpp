/*
 * Checks node timers, per-frame updates and actions by stepping frames and counting what ran. A
 * frame advances time by 1/60 s, so a 3 s delay comes to 180 steps. Callbacks write to locals
 * captured by reference, which the tests read after stepping. The scene, or a unique_ptr after a
 * detach, owns the nodes, and the tests keep raw pointers to them.
 */
#include <gtest/gtest.h>

#include "engine/actions/interval_actions.h"
#include "engine_fixture.h"

namespace engine {
namespace {

class SchedulerTest : public testing::EngineTest {};

TEST_F(SchedulerTest, OneShotTimerFiresOnTheFrameItsDelayIsUp) {
    Node* node = scene().addChild(Node::create());
    int fired = 0;
    float reported = 0.0f;
    node->scheduleOnce(
        [&](float elapsed) {
            ++fired;
            reported = elapsed;
        },
        3.0f, "next");
    EXPECT_TRUE(node->isScheduled("next"));
    // One frame short of the 180 that make up 3 s, so the timer must still be pending.
    stepFrames(179);
    EXPECT_EQ(fired, 0);
    stepFrames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(reported, 3.0f, 1e-4f);
    EXPECT_FALSE(node->isScheduled("next"));
    stepFrames(200);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
    Node* node = scene().addChild(Node::create());
    std::vector<int> fired;
    node->scheduleOnce([&](float) { fired.push_back(1); }, 0.5f, "key");
    node->scheduleOnce([&](float) { fired.push_back(2); }, 1.0f, "key");
    node->scheduleOnce([&](float) { fired.push_back(3); }, 0.5f, "other");
    node->unschedule("other");
    // 90 frames are 1.5 s, past both delays given for "key", so a surviving first timer would add
    // a 1 to the list.
    stepFrames(90);
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

TEST_F(SchedulerTest, TimerMayRescheduleItselfAndRemoveItsNode) {
    Node* node = scene().addChild(Node::create());
    int rounds = 0;
    // The function captures itself by reference so that it can be scheduled again, under the key
    // whose callback is still running. The third round removes the node from inside its own timer.
    std::function<void(float)> again = [&](float) {
        if (++rounds < 3)
            node->scheduleOnce(again, 0.1f, "loop");
        else
            node->removeFromParent();
    };
    node->scheduleOnce(again, 0.1f, "loop");
    stepFrames(30);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, RepeatingTimersAndUpdate) {
    class Counter : public Node {
      public:
        int updates = 0;
        void update(float) override { ++updates; }
    };
    Counter* counter = scene().addChild(std::make_unique<Counter>());
    counter->scheduleUpdate();
    int ticks = 0;
    counter->schedule([&](float) { ++ticks; }, 0.25f, "tick");
    stepFrames(60);
    EXPECT_EQ(counter->updates, 60);
    EXPECT_EQ(ticks, 4);
    counter->unscheduleAllCallbacks();
    stepFrames(60);
    EXPECT_EQ(counter->updates, 60);
    EXPECT_EQ(ticks, 4);
}

TEST_F(SchedulerTest, NothingAdvancesWhileTheLoopIsStoppedOrTheNodeIsOutsideTheScene) {
    Node* node = scene().addChild(Node::create());
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "t");
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    director().stopAnimation();
    stepFrames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_DOUBLE_EQ(director().getTotalTime(), 0.0);
    director().startAnimation();

    // Detaching hands over ownership and keeps the timer and the action, paused, where
    // removeFromParent drops them.
    std::unique_ptr<Node> loose = node->getParent()->detachChild(node);
    stepFrames(60);
    EXPECT_EQ(fired, 0);
    scene().addChild(std::move(loose));
    // 30 frames are the full 0.5 s, so both resume from the start of their run.
    stepFrames(30);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(SchedulerTest, RemovedNodeLosesItsTimersAndActions) {
    Node* node = scene().addChild(Node::create());
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "t");
    node->runAction(MoveBy::create(1.0f, {1, 1}));
    node->removeFromParent();
    // Checked before another frame runs: timers and actions go with the removal itself, not at the
    // next step.
    EXPECT_FALSE(node->isScheduled("t"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    stepFrames(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, LiveTargetsAreTheNodesWithSomethingRunning) {
    Scheduler& scheduler = Director::getInstance().getScheduler();
    Node* timed = scene().addChild(Node::create());
    Node* moving = scene().addChild(Node::create());
    Node* idle = scene().addChild(Node::create());
    timed->scheduleOnce([](float) {}, 0.5f, "a");
    timed->schedule([](float) {}, 0.0f, "b");
    moving->runAction(MoveBy::create(0.2f, {1, 1}));
    moving->runAction(MoveBy::create(1.0f, {1, 1}));
    // Two actions or two timers still list a node once, and moving comes before timed although
    // timed was scheduled first.
    EXPECT_EQ(scheduler.getLiveTargets(), (std::vector<const Node*>{moving, timed}));
    // A node kept outside the tree with an action still running is what the health check finds.
    std::unique_ptr<Node> kept = scene().detachChild(moving);
    EXPECT_EQ(scheduler.getLiveTargets(), (std::vector<const Node*>{kept.get(), timed}));
    kept.reset();
    // The repeating timer would keep the node live for good, while the one-shot "a" ends by itself
    // within the 30 frames.
    timed->unschedule("b");
    stepFrames(30);
    EXPECT_EQ(scheduler.getLiveTargets(), (std::vector<const Node*>{}));
    EXPECT_EQ(idle->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
