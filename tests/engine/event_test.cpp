/*
 * Checks which listeners hear a touch or a key, in what order, and who hears the rest of a touch
 * once it has begun. Listeners made by listen() append to one shared log, so comparing it with an
 * expected list proves both who was called and the order between nodes. Touches given to the
 * dispatcher are delivered before the call returns, while input pushed into the director's queue
 * waits for the next step. Claiming is the result of onTouchBegan; swallowing is a separate switch
 * that matters when the listener also claims.
 */
#include <gtest/gtest.h>

#include "engine/events/event_dispatcher.h"
#include "engine_fixture.h"

namespace engine {
namespace {

class EventTest : public testing::EngineTest {
  protected:
    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    // A touch listener on node that records "<name> <phase>" and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim,
                                       bool swallow = false) {
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name and the claim are captured by value because the callbacks run long after
        // listen() has returned. The captured fixture pointer is what lets separate listeners
        // write into the same log.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + " began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + " cancelled"); };
        return dispatcher().addEventListenerWithSceneGraphPriority(std::move(listener), node);
    }
    // Sends one whole touch synchronously. The move and the end lie one unit away from the start
    // on both axes, and the default id 0 makes successive taps reuse the same finger.
    void tap(Vec2 at, int id = 0) {
        dispatcher().dispatchTouch(TouchPhase::Began, id, at);
        dispatcher().dispatchTouch(TouchPhase::Moved, id, at + Vec2(1, 1));
        dispatcher().dispatchTouch(TouchPhase::Ended, id, at + Vec2(1, 1));
    }

    std::vector<std::string> calls;
};

TEST_F(EventTest, TheNodeDrawnOnTopIsAskedFirst) {
    Node* back = scene().addChild(Node::create(), 0);
    Node* front = scene().addChild(Node::create(), 10);
    Node* frontChild = front->addChild(Node::create(), 0);
    Node* underFront = front->addChild(Node::create(), -1);
    Node* later = scene().addChild(Node::create(), 0);  // same z as back, added later: above it
    listen(back, "back", false);
    listen(frontChild, "frontChild", false);
    listen(underFront, "underFront", false);
    listen(front, "front", false);
    listen(later, "later", false);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {5, 5});
    // The order is the reverse of drawing. The z of 10 lifts front's whole subtree above later and
    // back; within it, the child at z 0 lies over its parent and the child at -1 lies under it, so
    // front is asked between the two.
    EXPECT_EQ(calls, (std::vector<std::string>{"frontChild began", "front began", "underFront began",
                                               "later began", "back began"}));
}

TEST_F(EventTest, OnlyClaimersGetTheRestOfTheTouch) {
    listen(scene().addChild(Node::create(), 2), "top", false);
    listen(scene().addChild(Node::create(), 1), "middle", true);
    listen(scene().addChild(Node::create(), 0), "bottom", true);
    tap({1, 1});
    // Refusing does not stop the touch from travelling down: top hears the beginning and nothing
    // more. Neither claimer swallows, so middle and bottom both follow the touch to its end, still
    // in top-down order.
    EXPECT_EQ(calls, (std::vector<std::string>{"top began", "middle began", "bottom began", "middle moved",
                                               "bottom moved", "middle ended", "bottom ended"}));
}

TEST_F(EventTest, SwallowingClaimerKeepsTheTouch) {
    listen(scene().addChild(Node::create(), 2), "popup", true, true);
    listen(scene().addChild(Node::create(), 1), "screen", true);
    tap({1, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"popup began", "popup moved", "popup ended"}));
    calls.clear();
    // A swallower that does not claim lets the touch through.
    auto* popup = listen(scene().addChild(Node::create(), 3), "passive", false, true);
    ASSERT_TRUE(popup);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {1, 1});
    // The new node at z 3 is asked before the popup at z 2. It refuses, so its swallow switch has
    // no effect; the popup then claims and swallows, and the screen at z 1 stays silent.
    EXPECT_EQ(calls, (std::vector<std::string>{"passive began", "popup began"}));
}

TEST_F(EventTest, FingersAreTrackedApartAndLocationsComeInViewCoordinates) {
    auto listener = EventListenerTouchOneByOne::create();
    // Began records getLocation() and ended records getLocationInView(), so the one list covers
    // both coordinate systems.
    std::vector<std::pair<int, Vec2>> seen;
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen.emplace_back(touch->getId(), touch->getLocation());
        // Finger 1 is refused and finger 2 claimed, which is why the two ids fare differently
        // below.
        return touch->getId() == 2;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) {
        seen.emplace_back(touch->getId(), touch->getLocationInView());
    };
    dispatcher().addEventListenerWithSceneGraphPriority(std::move(listener), &scene());
    dispatcher().dispatchTouch(TouchPhase::Began, 1, {10, 40});
    dispatcher().dispatchTouch(TouchPhase::Began, 2, {20, 0});
    EXPECT_EQ(dispatcher().findTouch(1), nullptr) << "not claimed: not in progress";
    ASSERT_NE(dispatcher().findTouch(2), nullptr);
    dispatcher().dispatchTouch(TouchPhase::Ended, 1, {11, 41});  // not claimed: nobody hears it
    dispatcher().dispatchTouch(TouchPhase::Moved, 2, {22, 3});
    EXPECT_EQ(dispatcher().findTouch(2)->getLocationInView(), Vec2(22, 3));
    dispatcher().dispatchTouch(TouchPhase::Ended, 2, {21, 1});
    EXPECT_EQ(dispatcher().findTouch(2), nullptr);
    // The dispatcher takes view coordinates with y downwards, and getLocation() turns y over: 40
    // becomes 240 - 40 = 200, and 0 becomes 240. The last entry comes from getLocationInView() and
    // keeps its y of 1. Finger 1 has no ended entry.
    const std::vector<std::pair<int, Vec2>> expected{
        {1, {10, kHeight - 40.0f}}, {2, {20, kHeight - 0.0f}}, {2, {21, 1}}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(director().convertToGL({3, 0}), Vec2(3, kHeight));
    EXPECT_EQ(director().convertToUI(Vec2(3, kHeight)), Vec2(3, 0));
}

TEST_F(EventTest, NodesOutsideTheRunningSceneHearNothingAndListenersGoWithTheirNode) {
    // The local owner keeps this node alive through the tap, so its silence comes from being
    // outside the scene and not from having been destroyed.
    auto loose = Node::create();
    listen(loose.get(), "loose", true);
    Node* gone = scene().addChild(Node::create());
    listen(gone, "gone", true);
    Node* stays = scene().addChild(Node::create());
    listen(stays, "stays", true);
    gone->removeFromParent();
    tap({1, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"stays began", "stays moved", "stays ended"}));
}

TEST_F(EventTest, SwitchedOffDeliversNothing) {
    listen(scene().addChild(Node::create()), "screen", true);
    dispatcher().setEnabled(false);
    tap({1, 1});
    director().getEventDispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_TRUE(calls.empty());
    dispatcher().setEnabled(true);
    tap({1, 1});
    // Three calls are the began, moved and ended of the second tap. The tap made while switched
    // off was dropped, not saved for later.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventTest, ListenersMayComeAndGoDuringDelivery) {
    Node* a = scene().addChild(Node::create(), 3);
    Node* b = scene().addChild(Node::create(), 2);
    Node* c = scene().addChild(Node::create(), 1);
    // a removes its own listener and b's node, and adds a new listener, all in its began.
    auto listener = EventListenerTouchOneByOne::create();
    // The pointer is known only once the listener has been registered, so the callback captures
    // this variable by reference and reads it when the touch arrives.
    EventListener* self = nullptr;
    listener->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("a began");
        dispatcher().removeEventListener(self);
        b->removeFromParent();
        listen(c, "new", true);
        return true;
    };
    self = dispatcher().addEventListenerWithSceneGraphPriority(std::move(listener), a);
    listen(b, "b", true);
    listen(c, "c", true);
    tap({1, 1});
    // Although a returns true, its listener is already removed, so it gets no moved or ended. b
    // left the scene before its turn, and the listener added during delivery does not join the
    // touch in progress.
    EXPECT_EQ(calls, (std::vector<std::string>{"a began", "c began", "c moved", "c ended"}));
    calls.clear();
    tap({1, 1});
    // Both listeners now sit on the same node c, and the one added earlier is asked first.
    EXPECT_EQ(calls, (std::vector<std::string>{"c began", "new began", "c moved", "new moved", "c ended",
                                               "new ended"}));
}

TEST_F(EventTest, NodeRemovingItselfFromItsOwnTouchCallback) {
    Node* button = scene().addChild(Node::create());
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // The node leaves the scene while its own listener's callback is still running. The claim
        // returned next must not bring the queued ended to a listener whose node has gone.
        button->removeFromParent();
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { calls.push_back("ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(std::move(listener), button);
    // Going through the queue makes the removal happen inside a director step, as with real input.
    director().getInputQueue().pushTouch(TouchPhase::Began, 0, {1, 1});
    director().getInputQueue().pushTouch(TouchPhase::Ended, 0, {1, 1});
    stepFrames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(EventTest, KeyboardListenersHearTheBackKey) {
    Node* screen = scene().addChild(Node::create());
    auto keys = EventListenerKeyboard::create();
    std::vector<std::pair<KeyCode, bool>> heard;
    keys->onKeyPressed = [&](KeyCode key, Event*) { heard.emplace_back(key, true); };
    keys->onKeyReleased = [&](KeyCode key, Event*) { heard.emplace_back(key, false); };
    dispatcher().addEventListenerWithSceneGraphPriority(std::move(keys), screen);
    director().getInputQueue().pushKey(KeyCode::Back, true);
    director().getInputQueue().pushKey(KeyCode::Back, false);
    EXPECT_TRUE(heard.empty());  // queued input waits for the next frame
    stepFrames(1);
    // One step delivers both queued events, in the order they were pushed.
    EXPECT_EQ(heard, (std::vector<std::pair<KeyCode, bool>>{{KeyCode::Back, true}, {KeyCode::Back, false}}));
}

// A listener's place in the order comes from its node, so without one the dispatcher registers
// nothing and returns null.
TEST_F(EventTest, RefusesListenersWithoutANode) {
    EXPECT_EQ(dispatcher().addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), nullptr),
              nullptr);
}

}  // namespace
}  // namespace engine
