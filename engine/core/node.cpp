/*
 * Implements the scene tree: each node owns its children, and entering, leaving, cleaning up and
 * drawing pass down from parent to child. Loops that run child code hold a ChildWalk, during which
 * a removed child leaves an empty slot and sorting waits, so indexes stay good while callbacks
 * change the tree. Removed nodes go to the director, which destroys them later. Actions, timers
 * and listeners are kept in the director's services with the node as their target, so a node must
 * be unregistered there before it is gone.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

// The scheduler key of the per-frame update; a space keeps it apart from game keys.
const std::string kUpdateKey = "engine update";

}  // namespace

std::unique_ptr<Node> Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Children go first, out of children so that one removing itself (or a sibling) from its
    // destructor finds nothing to change here.
    std::vector<std::unique_ptr<Node>> detached = std::move(children);
    children.clear();
    detached.clear();
    unregisterFromEngine();
}

Node::ChildWalk::~ChildWalk() {
    // Walks can nest, as when a child's callback removes its siblings during a visit; only the
    // last one to end closes the slots, or an outer loop's index would skip a child.
    if (--node.walks > 0 || !node.hasEmptySlots) return;
    std::erase(node.children, nullptr);
    node.hasEmptySlots = false;
}

bool Node::init() {
    return true;
}

bool Node::adopt(std::unique_ptr<Node> child, int childZOrder, int childTag) {
    if (!child) {
        log("node: addChild was given no node (a failed create?)");
        return false;
    }
    Node* raw = child.get();
    raw->parent = this;
    raw->localZOrder = childZOrder;
    raw->tag = childTag;
    raw->orderOfArrival = nextArrival();
    children.push_back(std::move(child));
    childrenOrderDirty = true;
    if (running && !raw->running) raw->onEnter();
    return true;
}

std::uint64_t Node::nextArrival() {
    return ++arrivalCounter;
}

void Node::setLocalZOrder(int z) {
    localZOrder = z;
    if (parent) {
        // A new arrival number puts the node after its siblings of equal z, even when z is set to
        // the value it had.
        orderOfArrival = parent->nextArrival();
        parent->childrenOrderDirty = true;
    }
}

bool Node::drawsBefore(const Node& a, const Node& b) {
    if (a.localZOrder != b.localZOrder) return a.localZOrder < b.localZOrder;
    return a.orderOfArrival < b.orderOfArrival;
}

void Node::sortChildrenIfNeeded() {
    // Sorting under a walk would move children past its place; the next visit sorts.
    if (!childrenOrderDirty || walks > 0) return;
    // The comparison dereferences each pointer, which holds because empty slots exist only while a
    // walk is under way.
    std::stable_sort(
        children.begin(), children.end(),
        [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) { return drawsBefore(*a, *b); });
    childrenOrderDirty = false;
}

// Sorts a copy of the pointers, so the order is right even before the next visit has sorted the
// children themselves, and the caller may remove children while going through it.
std::vector<Node*> Node::getChildren() const {
    std::vector<Node*> result;
    result.reserve(children.size());
    for (const auto& child : children)
        if (child) result.push_back(child.get());
    std::stable_sort(result.begin(), result.end(),
                     [](const Node* a, const Node* b) { return drawsBefore(*a, *b); });
    return result;
}

std::size_t Node::getChildrenCount() const {
    if (!hasEmptySlots) return children.size();
    return static_cast<std::size_t>(
        std::count_if(children.begin(), children.end(),
                      [](const std::unique_ptr<Node>& child) { return child != nullptr; }));
}

// One pass that keeps the earliest match in draw order, so of several children with the same tag
// or name the one drawn first wins, whatever order the vector is in.
template <class Matches>
Node* Node::firstChildInDrawOrder(Matches matches) const {
    Node* first = nullptr;
    for (const auto& child : children)
        if (child && matches(*child) && (!first || drawsBefore(*child, *first))) first = child.get();
    return first;
}

Node* Node::getChildByTag(int childTag) const {
    return firstChildInDrawOrder([childTag](const Node& child) { return child.tag == childTag; });
}

Node* Node::getChildByName(std::string_view childName) const {
    return firstChildInDrawOrder([childName](const Node& child) { return child.name == childName; });
}

std::unique_ptr<Node> Node::takeChild(Node* child) {
    const auto it = std::find_if(children.begin(), children.end(),
                                 [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    if (walks > 0)
        hasEmptySlots = true;  // the walk under way keeps its place; its end closes the slot
    else
        children.erase(it);
    owned->parent = nullptr;
    return owned;
}

void Node::removeChild(Node* child) {
    std::unique_ptr<Node> owned = takeChild(child);
    if (!owned) return;
    // The child is already out of the list and has no parent when its onExit runs. Destruction is
    // put off, so a node may remove itself from within its own callback.
    if (owned->running) owned->onExit();
    owned->cleanup();
    Director::getInstance().releaseLater(std::move(owned));
}

void Node::removeChildByTag(int childTag) {
    if (Node* child = getChildByTag(childTag)) removeChild(child);
}

void Node::removeAllChildren() {
    // The walk keeps removeChild from erasing, so slot i still means the same child throughout and
    // count stays within the vector.
    const ChildWalk walk(*this);
    // The children there were when the call came; one added by another's onExit stays.
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Node* child = children[i].get()) removeChild(child);
}

void Node::removeFromParent() {
    if (parent) parent->removeChild(this);
}

// Hands the child to the caller without cleanup: its actions, timers and listeners stay
// registered, ready for it to be added elsewhere.
std::unique_ptr<Node> Node::detachChild(Node* child) {
    std::unique_ptr<Node> owned = takeChild(child);
    if (owned && owned->running) owned->onExit();
    return owned;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {contentSize.width * anchorPoint.x, contentSize.height * anchorPoint.y};
}

std::uint8_t Node::getDisplayedOpacity() const {
    if (!parent || !parent->cascadeOpacity) return opacity;
    const unsigned parentOpacity = parent->getDisplayedOpacity();
    // Adding 127 rounds to the nearest: 50 under a parent at 100 is 5000 / 255, or 19.6, and gives
    // 20.
    return static_cast<std::uint8_t>((opacity * parentOpacity + 127u) / 255u);
}

AffineTransform Node::getNodeToParentTransform() const {
    const AffineTransform turn = AffineTransform::rotationClockwise(rotation);
    AffineTransform t{turn.a * scaleX, turn.b * scaleX, turn.c * scaleY, turn.d * scaleY, 0, 0};
    const Vec2 anchor = getAnchorPointInPoints();
    // The offset puts the anchor on position. An unrotated 100 by 50 node at scale 2, with its
    // anchor in the middle and position (200, 100), gets an offset of (100, 50).
    t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent; p; p = p->parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize.width, contentSize.height));
}

void Node::onEnter() {
    // Set first, so that a child added by a callback enters at once through adopt; the loop then
    // passes over it because it is running.
    running = true;
    const ChildWalk walk(*this);
    // A child's onEnter may take this node out of the running scene again: then the rest stay out.
    for (std::size_t i = 0; i < children.size() && running; ++i) {
        Node* child = children[i].get();
        if (child && !child->running) child->onEnter();
    }
}

void Node::onExit() {
    {
        const ChildWalk walk(*this);
        for (std::size_t i = 0; i < children.size(); ++i) {
            Node* child = children[i].get();
            if (child && child->running) child->onExit();
        }
    }
    // Cleared last: a child added during the walk still enters, and the loop, reading the size
    // anew, takes it out again with the others.
    running = false;
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    return Director::getInstance().getScheduler().addAction(std::move(action), this);
}

void Node::stopAllActions() {
    Director::getInstance().getScheduler().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The action is read here, so the pointer must still be live; another node's action is left
    // alone.
    if (action && action->getOriginalTarget() == this)
        Director::getInstance().getScheduler().removeAction(action);
}

void Node::stopActionByTag(int actionTag) {
    Director::getInstance().getScheduler().removeActionByTag(actionTag, this);
}

Action* Node::getActionByTag(int actionTag) const {
    return Director::getInstance().getScheduler().getActionByTag(actionTag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getScheduler().getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(callback), this, delay, false, key);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, true, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The callback captures this node's raw address, so the timer must go before the node does;
    // the destructor sees to that.
    schedule([this](float dt) { update(dt); }, 0.0f, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible) return;
    sortChildrenIfNeeded();
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    const ChildWalk walk(*this);
    // By index and re-reading the size: drawing code may change the tree.
    std::size_t i = 0;
    // With children at z -1, 0 and 2, this loop visits the first and stops, the node draws itself,
    // and the second loop goes on from there with the others.
    for (; i < children.size() && (!children[i] || children[i]->localZOrder < 0); ++i)
        if (Node* child = children[i].get()) child->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children.size(); ++i)
        if (Node* child = children[i].get()) child->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::cleanup() {
    unregisterFromEngine();
    const ChildWalk walk(*this);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (Node* child = children[i].get()) child->cleanup();
}

// A removed node passes here twice, in cleanup and in its destructor; a detached one that is
// dropped passes only in the destructor.
void Node::unregisterFromEngine() {
    Director& director = Director::getInstance();
    director.getScheduler().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

}  // namespace engine
