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
    // Children go first, out of children_ so that one removing itself (or a sibling) from its
    // destructor finds nothing to change here.
    std::vector<std::unique_ptr<Node>> children = std::move(children_);
    children_.clear();
    children.clear();
    unregisterFromEngine();
}

Node::ChildWalk::~ChildWalk() {
    if (--node_.walks_ > 0 || !node_.hasEmptySlots_) return;
    std::erase(node_.children_, nullptr);
    node_.hasEmptySlots_ = false;
}

bool Node::init() {
    return true;
}

bool Node::adopt(std::unique_ptr<Node> child, int localZOrder, int tag) {
    if (!child) {
        log("node: addChild was given no node (a failed create?)");
        return false;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZOrder_ = localZOrder;
    raw->tag_ = tag;
    raw->orderOfArrival_ = nextArrival();
    children_.push_back(std::move(child));
    childrenOrderDirty_ = true;
    if (running_ && !raw->running_) raw->onEnter();
    return true;
}

std::uint64_t Node::nextArrival() {
    return ++arrivalCounter_;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_) {
        orderOfArrival_ = parent_->nextArrival();
        parent_->childrenOrderDirty_ = true;
    }
}

bool Node::drawsBefore(const Node& a, const Node& b) {
    if (a.localZOrder_ != b.localZOrder_) return a.localZOrder_ < b.localZOrder_;
    return a.orderOfArrival_ < b.orderOfArrival_;
}

void Node::sortChildrenIfNeeded() {
    // Sorting under a walk would move children past its place; the next visit sorts.
    if (!childrenOrderDirty_ || walks_ > 0) return;
    std::stable_sort(
        children_.begin(), children_.end(),
        [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) { return drawsBefore(*a, *b); });
    childrenOrderDirty_ = false;
}

std::vector<Node*> Node::getChildren() const {
    std::vector<Node*> result;
    result.reserve(children_.size());
    for (const auto& child : children_)
        if (child) result.push_back(child.get());
    std::stable_sort(result.begin(), result.end(),
                     [](const Node* a, const Node* b) { return drawsBefore(*a, *b); });
    return result;
}

std::size_t Node::getChildrenCount() const {
    if (!hasEmptySlots_) return children_.size();
    return static_cast<std::size_t>(
        std::count_if(children_.begin(), children_.end(),
                      [](const std::unique_ptr<Node>& child) { return child != nullptr; }));
}

template <class Matches>
Node* Node::firstChildInDrawOrder(Matches matches) const {
    Node* first = nullptr;
    for (const auto& child : children_)
        if (child && matches(*child) && (!first || drawsBefore(*child, *first))) first = child.get();
    return first;
}

Node* Node::getChildByTag(int tag) const {
    return firstChildInDrawOrder([tag](const Node& child) { return child.tag_ == tag; });
}

Node* Node::getChildByName(std::string_view name) const {
    return firstChildInDrawOrder([name](const Node& child) { return child.name_ == name; });
}

std::unique_ptr<Node> Node::takeChild(Node* child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    if (walks_ > 0)
        hasEmptySlots_ = true;  // the walk under way keeps its place; its end closes the slot
    else
        children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::removeChild(Node* child) {
    std::unique_ptr<Node> owned = takeChild(child);
    if (!owned) return;
    if (owned->running_) owned->onExit();
    owned->cleanup();
    Director::getInstance().releaseLater(std::move(owned));
}

void Node::removeChildByTag(int tag) {
    if (Node* child = getChildByTag(tag)) removeChild(child);
}

void Node::removeAllChildren() {
    const ChildWalk walk(*this);
    // The children there were when the call came; one added by another's onExit stays.
    const std::size_t count = children_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Node* child = children_[i].get()) removeChild(child);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    std::unique_ptr<Node> owned = takeChild(child);
    if (owned && owned->running_) owned->onExit();
    return owned;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y};
}

std::uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    const unsigned parentOpacity = parent_->getDisplayedOpacity();
    return static_cast<std::uint8_t>((opacity_ * parentOpacity + 127u) / 255u);
}

AffineTransform Node::getNodeToParentTransform() const {
    const AffineTransform rotation = AffineTransform::rotationClockwise(rotation_);
    AffineTransform t{
        rotation.a * scaleX_, rotation.b * scaleX_, rotation.c * scaleY_, rotation.d * scaleY_, 0, 0};
    const Vec2 anchor = getAnchorPointInPoints();
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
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
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
    running_ = true;
    const ChildWalk walk(*this);
    // A child's onEnter may take this node out of the running scene again: then the rest stay out.
    for (std::size_t i = 0; i < children_.size() && running_; ++i) {
        Node* child = children_[i].get();
        if (child && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    {
        const ChildWalk walk(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            Node* child = children_[i].get();
            if (child && child->running_) child->onExit();
        }
    }
    running_ = false;
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    return Director::getInstance().getScheduler().addAction(std::move(action), this);
}

void Node::stopAllActions() {
    Director::getInstance().getScheduler().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action && action->getOriginalTarget() == this)
        Director::getInstance().getScheduler().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getScheduler().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getScheduler().getActionByTag(tag, this);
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
    if (!visible_) return;
    sortChildrenIfNeeded();
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    const ChildWalk walk(*this);
    // By index and re-reading the size: drawing code may change the tree.
    std::size_t i = 0;
    for (; i < children_.size() && (!children_[i] || children_[i]->localZOrder_ < 0); ++i)
        if (Node* child = children_[i].get()) child->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children_.size(); ++i)
        if (Node* child = children_[i].get()) child->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::cleanup() {
    unregisterFromEngine();
    const ChildWalk walk(*this);
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (Node* child = children_[i].get()) child->cleanup();
}

void Node::unregisterFromEngine() {
    Director& director = Director::getInstance();
    director.getScheduler().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

}  // namespace engine
