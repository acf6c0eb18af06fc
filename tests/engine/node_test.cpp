/*
 * Exercises the nodes of the scene tree: drawing order, lookup, transforms, opacity and the calls
 * a node gets as it enters and leaves the running scene. The plain tests build loose trees and
 * query them, while the fixture tests hang nodes under scene() and call stepFrames() to reach the
 * point where removed nodes are destroyed. Ownership passes into addChild as a unique_ptr, so the
 * raw pointers it returns are borrowed and, after removeFromParent(), may be read only until the
 * next frame is stepped.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/type_name.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

std::unique_ptr<Node> nodeOfSize(float w, float h) {
    auto node = Node::create();
    node->setContentSize({w, h});
    return node;
}

TEST(NodeTreeTest, ChildrenDrawByZOrderThenOrderOfAddition) {
    auto parent = Node::create();
    Node* a = parent->addChild(Node::create(), 1);
    Node* b = parent->addChild(Node::create(), -1);
    Node* c = parent->addChild(Node::create(), 1);
    Node* d = parent->addChild(Node::create(), 0);
    // Sorted by z-order: b at -1, d at 0, then a and c, which tie at 1 and keep the order they
    // were added in.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    // A changed z-order puts the node on top of its new peers.
    a->setLocalZOrder(1);
    // The z-order of a was already 1, so setting an equal value must still reorder; a setter that
    // returned early would leave a before c.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
}

TEST(NodeTreeTest, TagsNamesAndDefaults) {
    auto parent = Node::create();
    Node* tagged = parent->addChild(Node::create(), 0, 7);
    auto named = Node::create();
    named->setName("hand");
    named->setTag(3);
    Node* kept = parent->addChild(std::move(named), 2);
    EXPECT_EQ(Node::create()->getTag(), Node::kNoTag);
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByTag(3), kept);  // addChild without a tag keeps the node's own
    EXPECT_EQ(parent->getChildByName("hand"), kept);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    // A null child is refused: nothing is added, and the count below stays at 2.
    EXPECT_EQ(parent->addChild(std::unique_ptr<Node>()), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST(NodeTreeTest, AddChildKeepsTheType) {
    auto parent = Node::create();
    Scene* scene = parent->addChild(Scene::create());
    // Checked at compile time: addChild returns a pointer of the type it was given, so callers
    // need no cast.
    static_assert(std::is_same_v<decltype(scene), Scene*>);
    EXPECT_EQ(scene->getParent(), parent.get());
    EXPECT_EQ(typeName(*scene), "Scene");
}

TEST(NodeTransformTest, BoundingBoxInParentSpace) {
    struct Case {
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // A 40 x 20 node at (100, 50).
    const Case cases[] = {
        {{0, 0}, 1, 1, 0, {100, 50, 40, 20}},         {{0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {{0.5f, 0.5f}, 2, 0.5f, 0, {60, 45, 80, 10}}, {{0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
        {{0, 0}, -1, 1, 0, {60, 50, 40, 20}},
    };
    for (const Case& c : cases) {
        auto node = nodeOfSize(40, 20);
        node->setPosition(100, 50);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        // The anchor is the point of the node that lands on its position, and scale and rotation
        // work about it. In the third case 40 x 20 becomes 80 x 10 around (100, 50), so the box
        // starts at (60, 45). The quarter turn swaps the sides, giving 20 x 40 from (90, 30). The
        // scale of -1 mirrors the node to the left of x = 100, yet the box keeps a positive width.
        const Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-4f);
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-4f);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4f);
    }
}

TEST(NodeTransformTest, WorldAndNodeSpaceThroughParents) {
    auto root = nodeOfSize(100, 100);
    root->setPosition(10, 20);
    // No anchor is set on root: the sums below need its own origin to land on (10, 20), so that
    // (5, 5) becomes 10 + 2 x 5 = 20 and 20 + 2 x 5 = 30.
    root->setScale(2);
    Node* child = root->addChild(nodeOfSize(10, 10));
    child->setPosition(5, 5);
    child->setAnchorPoint({0.5f, 0.5f});
    child->setRotation(90);
    // The child's centre sits at (5, 5) in the root, which is (20, 30) in the world.
    EXPECT_EQ(child->convertToWorldSpace({5, 5}), Vec2(20, 30));
    EXPECT_EQ(root->convertToNodeSpace({20, 30}), Vec2(5, 5));
    // Clockwise: the child's +x axis points down in the world.
    const Vec2 right = child->convertToWorldSpace({10, 5});
    // The point (10, 5) lies 5 to the right of the child's centre. Turned clockwise it lies 5
    // below, which root's scale doubles to 10, so with y growing upwards it ends at (20, 30 - 10).
    EXPECT_NEAR(right.x, 20.0f, 1e-4f);
    EXPECT_NEAR(right.y, 20.0f, 1e-4f);
    const Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 10.0f, 1e-4f);
    EXPECT_NEAR(back.y, 5.0f, 1e-4f);
}

TEST(NodeOpacityTest, CascadesOnlyFromParentsThatAskForIt) {
    auto parent = Node::create();
    Node* child = parent->addChild(Node::create());
    parent->setOpacity(128);
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    // Switching the cascade on must reach children that are already there, as no opacity is set
    // again in between.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The two multiply as fractions of 255: 128 x 128 / 255 is about 64.25, which ends as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

class NodeLifeTest : public EngineTest {};

// Records its life in a shared log.
class Witness : public Node {
  public:
    explicit Witness(std::vector<std::string>& sharedLog, std::string witnessName)
        : log(sharedLog), name(std::move(witnessName)) {}
    // This body runs before Node's destructor, which releases the children, so a parent logs its
    // end before its children do.
    ~Witness() override { log.push_back(name + " destroyed"); }
    void onEnter() override {
        // Logged before the base call, which enters the children, so a parent's line precedes
        // theirs. onExit() logs after its base call and gives the opposite order.
        log.push_back(name + " enter");
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        log.push_back(name + " exit");
    }

  private:
    // Written to even in the destructor, so the log must outlive the node, including the time a
    // removed node waits for the director.
    std::vector<std::string>& log;
    std::string name;
};

TEST_F(NodeLifeTest, EnterExitAndDeferredDestruction) {
    std::vector<std::string> log;
    auto parent = std::make_unique<Witness>(log, "parent");
    parent->addChild(std::make_unique<Witness>(log, "child"));
    EXPECT_TRUE(log.empty());  // not in the running scene yet
    Witness* added = scene().addChild(std::move(parent));
    EXPECT_EQ(log, (std::vector<std::string>{"parent enter", "child enter"}));
    EXPECT_TRUE(added->isRunning());

    log.clear();
    // The exits run and the count drops at once, but the destructors do not run yet; added must
    // not be used after the next frame.
    added->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child exit", "parent exit"}));
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    stepFrames(1);  // destroyed at the director's safe point
    EXPECT_EQ(log,
              (std::vector<std::string>{"child exit", "parent exit", "parent destroyed", "child destroyed"}));
}

TEST_F(NodeLifeTest, DetachedChildMovesToAnotherParent) {
    Node* a = scene().addChild(Node::create());
    Node* b = scene().addChild(Node::create());
    Node* moving = a->addChild(Node::create());
    // Unlike a removal, this hands ownership back to the caller, so the node is not destroyed and
    // moving stays valid throughout.
    std::unique_ptr<Node> taken = a->detachChild(moving);
    ASSERT_EQ(taken.get(), moving);
    EXPECT_FALSE(moving->isRunning());
    b->addChild(std::move(taken));
    EXPECT_TRUE(moving->isRunning());
    EXPECT_EQ(moving->getParent(), b);
    // b is a sibling of a, not its child, so nothing is handed over.
    EXPECT_EQ(a->detachChild(b), nullptr);
}

TEST_F(NodeLifeTest, ChildrenAddedAndRemovedWhileVisitedAreSafe) {
    // A node that rebuilds its siblings while it is drawn.
    class Meddler : public Node {
      public:
        void draw(Renderer&, const AffineTransform&) override {
            Node* holder = getParent();
            // Removing inside this loop works only if getChildren() gives a list that
            // removeChild() leaves alone.
            for (Node* sibling : holder->getChildren())
                if (sibling != this) holder->removeChild(sibling);
            holder->addChild(Node::create(), -5);
            holder->addChild(Node::create(), 5);
        }
    };
    // These get z-orders -1, 0 and 1. The Meddler, added last at 0, is drawn third, so it has
    // siblings both already drawn and still to come.
    for (int i = 0; i < 3; ++i) scene().addChild(Node::create(), i - 1);
    scene().addChild(std::make_unique<Meddler>(), 0);
    stepFrames(3);
    // The first draw removes three siblings and adds two; each later one swaps two for two,
    // leaving the Meddler with one node on either side.
    EXPECT_EQ(scene().getChildrenCount(), 3u);
}

// The three walks of children that call into every node, and what one node does in its call.
enum class Walk { Enter, Exit, Cleanup };
enum class Removal { Itself, NextSibling };

// Counts the calls of each walk; the one marked acts in its call of one walk, once.
class Counted : public Node {
  public:
    // Indexed by the value of Walk, so its size must follow the number of enumerators.
    std::array<int, 3> calls{};
    std::optional<Walk> actsIn;
    Removal removal = Removal::Itself;
    // Used only for Removal::NextSibling, and must be set before the walk in that case.
    Node* next = nullptr;

    void onEnter() override {
        Node::onEnter();
        called(Walk::Enter);
    }
    void onExit() override {
        Node::onExit();
        called(Walk::Exit);
    }
    void cleanup() override {
        Node::cleanup();
        called(Walk::Cleanup);
    }
    int callsOf(Walk walk) const { return calls[static_cast<std::size_t>(walk)]; }

  private:
    void called(Walk walk) {
        ++calls[static_cast<std::size_t>(walk)];
        // An empty optional differs from every walk, so unmarked nodes only count.
        if (actsIn != walk) return;
        // Cleared before the removal, so that a further call of the same walk, even one made from
        // inside removeFromParent(), cannot act again.
        actsIn.reset();
        (removal == Removal::Itself ? static_cast<Node*>(this) : next)->removeFromParent();
    }
};

struct WalkCase {
    Walk walk;
    Removal removal;
};

class NodeWalkTest : public EngineTest, public ::testing::WithParamInterface<WalkCase> {};

// Four children under one holder; the second acts. Whatever it removes, each of the others is
// entered, exited or cleaned up exactly once by the walk, and stays in the state the walk gives.
TEST_P(NodeWalkTest, EveryOtherChildIsMetExactlyOnce) {
    const auto [walk, removal] = GetParam();
    auto holder = Node::create();
    std::array<Counted*, 4> children{};
    for (Counted*& child : children) child = holder->addChild(std::make_unique<Counted>());
    // The acting child has one sibling before it and two after. A forward walk by plain index
    // would skip child 2 once child 1 had left.
    children[1]->actsIn = walk;
    children[1]->removal = removal;
    children[1]->next = children[2];
    Counted* const removed = removal == Removal::Itself ? children[1] : children[2];

    // Taken before the move below empties holder.
    Node* const held = holder.get();
    scene().addChild(std::move(holder));
    // Adding to the running scene has already run the enter walk; the exit and cleanup walks come
    // with the holder's own removal.
    if (walk != Walk::Enter) held->removeFromParent();

    EXPECT_EQ(held->getChildrenCount(), 3u);
    for (const Counted* child : children) {
        if (child == removed) {
            EXPECT_EQ(child->getParent(), nullptr);
            continue;
        }
        EXPECT_EQ(child->getParent(), held);
        EXPECT_EQ(child->callsOf(walk), 1) << "child " << (child - children[0]);
        EXPECT_EQ(child->isRunning(), walk == Walk::Enter);
    }
    if (walk == Walk::Enter && removal == Removal::NextSibling) {
        EXPECT_EQ(removed->callsOf(Walk::Enter), 0) << "removed before its turn, it never entered";
    }
    // Has to stay last: the checks above still read nodes that are destroyed in this step.
    stepFrames(1);
}

std::string walkCaseName(const ::testing::TestParamInfo<WalkCase>& info) {
    // In the order of Walk's enumerators. The results, such as onExit_removesItself, must be
    // unique and keep to letters, digits and underscores, as GoogleTest asks of test names.
    constexpr std::array<const char*, 3> kWalks = {"onEnter", "onExit", "cleanup"};
    return std::string(kWalks[static_cast<std::size_t>(info.param.walk)]) +
           (info.param.removal == Removal::Itself ? "_removesItself" : "_removesNextSibling");
}

// All six pairs of walk and removal, listed by hand, so a new enumerator needs its own rows here.
INSTANTIATE_TEST_SUITE_P(Walks, NodeWalkTest,
                         ::testing::Values(WalkCase{Walk::Enter, Removal::Itself},
                                           WalkCase{Walk::Enter, Removal::NextSibling},
                                           WalkCase{Walk::Exit, Removal::Itself},
                                           WalkCase{Walk::Exit, Removal::NextSibling},
                                           WalkCase{Walk::Cleanup, Removal::Itself},
                                           WalkCase{Walk::Cleanup, Removal::NextSibling}),
                         walkCaseName);

// A sibling entered by the walk after one that removed itself keeps its timers.
TEST_F(NodeLifeTest, TimersOfTheSiblingAfterOneThatLeftInItsOnEnterFire) {
    class LeavesOnEnter : public Node {
      public:
        void onEnter() override {
            Node::onEnter();
            // Leaves while the holder is still walking its children; destruction waits for the
            // director, so this object outlives the call.
            removeFromParent();
        }
    };
    auto holder = Node::create();
    holder->addChild(std::make_unique<LeavesOnEnter>());
    Node* after = holder->addChild(Node::create());
    int fired = 0;
    // Scheduled while the tree is not running yet, so the timer has to last until its node has
    // been entered.
    after->scheduleOnce([&fired](float) { ++fired; }, 0.0f, "tick");
    scene().addChild(std::move(holder));
    // With a delay of 0, a second frame would expose a timer that fired more than once.
    stepFrames(2);
    EXPECT_EQ(fired, 1);
}

// A child that adds a sibling while all of them are being removed leaves that one in place.
TEST_F(NodeLifeTest, RemoveAllChildrenRemovesThoseThereWereWhenItWasCalled) {
    class AddsASiblingOnExit : public Node {
      public:
        explicit AddsASiblingOnExit(Node& parentNode) : holder(parentNode) {}
        void onExit() override {
            Node::onExit();
            holder.addChild(Node::create());
        }

      private:
        Node& holder;
    };
    Node* holder = scene().addChild(Node::create());
    holder->addChild(std::make_unique<AddsASiblingOnExit>(*holder));
    holder->addChild(Node::create());
    holder->removeAllChildren();
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    // The late sibling entered as soon as it was added, because the holder itself is in the
    // running scene.
    EXPECT_TRUE(holder->getChildren().front()->isRunning());
    stepFrames(1);
}

}  // namespace
}  // namespace engine
