#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

class Action;
class Renderer;

// A timer callback receives the time that elapsed since it was scheduled (or last fired).
using TimerCallback = std::function<void(float)>;

// The base of everything in the scene graph.
//
// A parent owns its children. Children are kept in draw order: by local z-order, then by order
// of addition (a later child draws on top of an earlier one with the same z-order). A removed
// node is stopped at once (actions, timers and listeners) and destroyed later, at the director's
// next safe point, so a node may remove itself from inside its own callback, action, timer or
// listener.
//
// Every walk of the children (entering, exiting, cleaning up, visiting) holds its place while the
// callbacks it makes change the tree: a child removed during a walk leaves an empty slot that the
// walk steps over and that is closed when the walk ends, a child added during it joins at the end,
// and the draw order is sorted again only once no walk is under way. So no child is skipped or
// met twice, and a walk allocates nothing.
class Node {
  public:
    static constexpr int kNoTag = -1;

    // A node made by its constructor and then init(); null when init() refuses.
    static std::unique_ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Second-phase construction; derived classes call their base's init() first.
    virtual bool init();

    // ---- tree ----

    // Adds a child and returns it (null when child is null). The overload without a z-order
    // keeps the child's own; the one without a tag keeps the child's own tag.
    template <std::derived_from<Node> T>
    T* addChild(std::unique_ptr<T> child) {
        Node* raw = child.get();
        return adopt(std::move(child), raw ? raw->localZOrder : 0, raw ? raw->tag : kNoTag)
                   ? static_cast<T*>(raw)
                   : nullptr;
    }
    template <std::derived_from<Node> T>
    T* addChild(std::unique_ptr<T> child, int childZOrder) {
        Node* raw = child.get();
        return adopt(std::move(child), childZOrder, raw ? raw->tag : kNoTag) ? static_cast<T*>(raw) : nullptr;
    }
    template <std::derived_from<Node> T>
    T* addChild(std::unique_ptr<T> child, int childZOrder, int childTag) {
        Node* raw = child.get();
        return adopt(std::move(child), childZOrder, childTag) ? static_cast<T*>(raw) : nullptr;
    }

    // Removing stops the child's actions, timers and listeners (and those of its descendants)
    // at once; the child is destroyed at the next safe point.
    void removeChild(Node* child);
    void removeChildByTag(int tag);
    void removeAllChildren();
    void removeFromParent();
    // Takes a child out of the tree without stopping it, handing its ownership to the caller
    // (to move it under another parent). Null when child is not a child of this node.
    std::unique_ptr<Node> detachChild(Node* child);

    Node* getParent() const { return parent; }
    // The children in draw order (a copy: safe to change the tree while walking it).
    std::vector<Node*> getChildren() const;
    std::size_t getChildrenCount() const;
    // The first child (in draw order) with this tag or name; null when there is none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;

    // ---- identity ----

    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }
    const std::string& getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    int getUserData() const { return userData; }
    void setUserData(int value) { userData = value; }

    // ---- geometry ----

    int getLocalZOrder() const { return localZOrder; }
    // Moves the node on top of its siblings of the same z-order.
    void setLocalZOrder(int z);
    // Recorded for render commands; commands run in the order they are queued.
    float getGlobalZOrder() const { return globalZOrder; }
    void setGlobalZOrder(float z) { globalZOrder = z; }

    const Vec2& getPosition() const { return position; }
    void setPosition(Vec2 value) { position = value; }
    void setPosition(float x, float y) { position = {x, y}; }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    void setPositionX(float x) { position.x = x; }
    void setPositionY(float y) { position.y = y; }

    // In units of the content size: (0, 0) the lower-left corner, (0.5, 0.5) the centre.
    const Vec2& getAnchorPoint() const { return anchorPoint; }
    void setAnchorPoint(Vec2 anchor) { anchorPoint = anchor; }
    Vec2 getAnchorPointInPoints() const;

    const Size& getContentSize() const { return contentSize; }
    virtual void setContentSize(const Size& size) { contentSize = size; }

    // getScale() answers the x scale.
    float getScale() const { return scaleX; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    void setScale(float scale) { scaleX = scaleY = scale; }
    void setScale(float x, float y) {
        scaleX = x;
        scaleY = y;
    }
    void setScaleX(float value) { scaleX = value; }
    void setScaleY(float value) { scaleY = value; }

    // Degrees, clockwise.
    float getRotation() const { return rotation; }
    void setRotation(float degrees) { rotation = degrees; }

    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }

    // ---- colour ----

    std::uint8_t getOpacity() const { return opacity; }
    void setOpacity(std::uint8_t value) { opacity = value; }
    // The opacity drawn with: the node's own, times its parent's displayed opacity when the
    // parent cascades its opacity.
    std::uint8_t getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity = enabled; }
    const Color3B& getColor() const { return color; }
    void setColor(const Color3B& value) { color = value; }

    // ---- transforms ----

    // Maps node space (origin at the lower-left corner of the content) into the parent's space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle mapped into the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // ---- life in the running scene ----

    // Called when the node joins or leaves the running scene (derived classes call the base).
    // Only nodes in the running scene step their actions and timers and receive events.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running; }

    // ---- actions ----

    // Starts the action on this node; returns it (null when action is null).
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions started on this node and not yet done or stopped.
    std::size_t getNumberOfRunningActions() const;

    // ---- timers ----

    // Calls callback once, delay seconds from now. Scheduling a key again replaces the old timer.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    // Calls callback every interval seconds (every frame for 0) until unscheduled.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Stops every timer of this node (including the update).
    void unscheduleAllCallbacks();

    // ---- drawing ----

    // Queues this node and its children into the renderer: children with a negative z-order,
    // then the node itself, then the rest. Invisible nodes draw nothing.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld = AffineTransform::IDENTITY);
    // Queues the node's own drawing; nodeToWorld maps its node space into the world.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Stops actions, timers and listeners of this node and its descendants (derived classes call
    // the base).
    virtual void cleanup();

  private:
    // Marks a walk of children for its scope; the outermost one closes the slots that removals
    // emptied during it.
    class ChildWalk {
      public:
        explicit ChildWalk(Node& walked) : node(walked) { ++node.walks; }
        ~ChildWalk();
        ChildWalk(const ChildWalk&) = delete;
        ChildWalk& operator=(const ChildWalk&) = delete;

      private:
        Node& node;
    };

    bool adopt(std::unique_ptr<Node> child, int childZOrder, int tag);
    // The first child in draw order that matches; children need not be sorted.
    template <class Matches>
    Node* firstChildInDrawOrder(Matches matches) const;
    static bool drawsBefore(const Node& a, const Node& b);
    std::unique_ptr<Node> takeChild(Node* child);
    std::uint64_t nextArrival();
    void sortChildrenIfNeeded();
    void unregisterFromEngine();

    Node* parent = nullptr;
    // Null slots only while a walk is under way (see ChildWalk).
    std::vector<std::unique_ptr<Node>> children;
    int walks = 0;
    bool hasEmptySlots = false;
    bool childrenOrderDirty = false;
    std::uint64_t orderOfArrival = 0;  // among the parent's children
    std::uint64_t arrivalCounter = 0;  // for this node's children

    int tag = kNoTag;
    std::string name;
    int userData = 0;
    int localZOrder = 0;
    float globalZOrder = 0.0f;

    Vec2 position;
    Vec2 anchorPoint;
    Size contentSize;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    bool visible = true;
    std::uint8_t opacity = 255;
    bool cascadeOpacity = false;
    Color3B color = Color3B::WHITE;

    bool running = false;
};

// Makes a T and runs its init(); null when init() refuses.
template <std::derived_from<Node> T, class... Args>
std::unique_ptr<T> createNode(Args&&... args) {
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace engine
