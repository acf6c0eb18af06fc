/*
 * Delivers touches and keys by walking the running scene, ranking the registered listeners by draw
 * order and calling them from the top down. A touch's began phase records a claim for each
 * listener that accepts it, and the later phases go only to those claims. Removing a listener only
 * clears its registered flag; compact frees it once no delivery is running. Deliveries may nest,
 * so the loops work on raw listener pointers that stay valid until the outermost delivery ends.
 */
#include "engine/events/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/trace/log.h"

namespace engine {

// Owns the listener; claims and the ordered lists only point to it.
struct EventDispatcher::Registration {
    std::unique_ptr<EventListener> listener;
};

// Ties a finger to a listener that accepted its began; one touch may have several claims when the
// claimers do not swallow.
struct EventDispatcher::Claim {
    int touchId;
    EventListener* listener;
};

namespace {

// Numbers every node of the tree in the order it is drawn (children with a negative z-order
// before their parent, the others after).
void numberInDrawOrder(const Node& node, std::unordered_map<const Node*, int>& order, int& next) {
    // The split relies on children with a negative z-order being listed first. Children with
    // z-orders -1, 0 and 2 get 0, 2 and 3, and their parent gets 1.
    const std::vector<Node*> children = node.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(*children[i], order, next);
    order[&node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(*children[i], order, next);
}

// Counts nested deliveries; the outermost one frees what was removed during it.
class DeliveryScope {
  public:
    DeliveryScope(int& counter, std::function<void()> whenLast)
        : depth(counter), onLast(std::move(whenLast)) {
        ++depth;
    }
    ~DeliveryScope() {
        // A nested delivery takes the depth from 2 back to 1 and frees nothing, because the outer
        // loop still holds listener pointers.
        if (--depth == 0) onLast();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

  private:
    int& depth;
    std::function<void()> onLast;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

bool EventDispatcher::add(std::unique_ptr<EventListener> listener, Node* node) {
    if (!listener || !node) {
        log("events: a listener needs a listener object and a node");
        return false;
    }
    listener->node = node;
    listener->registered = true;
    registrations.push_back(std::make_unique<Registration>(Registration{std::move(listener)}));
    return true;
}

// Matches by address, so a null or unknown listener changes nothing.
void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto& registration : registrations)
        if (registration->listener.get() == listener) registration->listener->registered = false;
    if (deliveryDepth == 0) compact();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    bool any = false;
    for (auto& registration : registrations) {
        if (registration->listener->node == node && registration->listener->registered) {
            registration->listener->registered = false;
            any = true;
        }
    }
    if (any && deliveryDepth == 0) compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& registration : registrations) registration->listener->registered = false;
    touches.clear();
    if (deliveryDepth == 0) compact();
}

void EventDispatcher::compact() {
    // Claims go first: the test reads the listener they point to, which the next line frees.
    std::erase_if(claims, [](const Claim& claim) { return !claim.listener->registered; });
    std::erase_if(registrations, [](const auto& r) { return !r->listener->registered; });
}

// Builds the order anew on every call, so changes to the tree or z-orders count from the next
// delivery. The result is a snapshot: listeners added while it is being walked are not in it.
std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Type type) const {
    std::vector<EventListener*> result;
    const Scene* scene = Director::getInstance().getRunningScene();
    if (!scene) return result;
    std::unordered_map<const Node*, int> order;
    int next = 0;
    numberInDrawOrder(*scene, order, next);
    std::vector<std::pair<int, EventListener*>> ranked;
    for (const auto& registration : registrations) {
        EventListener* listener = registration->listener.get();
        if (!listener->registered || listener->getType() != type) continue;
        const auto found = order.find(listener->node);
        // A node that the walk from the running scene did not reach has no number, so its listener
        // is left out.
        if (found != order.end()) ranked.emplace_back(found->second, listener);
    }
    // The node drawn last (on top) first; listeners of one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    result.reserve(ranked.size());
    for (const auto& [rank, listener] : ranked) result.push_back(listener);
    return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 viewLocation) {
    if (!enabled) return;
    // Set up before any callback can run; compact then follows on each return path below.
    DeliveryScope scope(deliveryDepth, [this] { compact(); });

    auto found =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.getId() == touchId; });
    if (phase == TouchPhase::Began) {
        // A finger that goes down again without having been lifted ends its old touch first.
        if (found != touches.end()) dispatchTouch(TouchPhase::Cancelled, touchId, found->getLocationInView());
        Touch touch(touchId, viewLocation);
        Event event(Event::Type::Touch);
        bool claimed = false;
        for (EventListener* listener : listenersInOrder(EventListener::Type::TouchOneByOne)) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
            // Checked again for each listener, since a callback earlier in this loop may have
            // removed or disabled it.
            if (!listener->registered || !listener->isEnabled() || !touchListener->onTouchBegan) continue;
            if (!listener->node->isRunning()) continue;
            // A listener that removes itself in its began callback gets no claim, even if it
            // answers true.
            if (touchListener->onTouchBegan(&touch, &event) && listener->registered) {
                claims.push_back({touchId, listener});
                claimed = true;
                if (touchListener->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        // Stored only when claimed, and after the callbacks; the later phases of an unclaimed
        // finger find no touch and return early.
        if (claimed) touches.push_back(touch);
        return;
    }

    if (found == touches.end()) return;
    found->moveTo(viewLocation);
    // A copy: callbacks may start other touches.
    Touch touch = *found;
    Event event(Event::Type::Touch);
    for (EventListener* listener : listenersInOrder(EventListener::Type::TouchOneByOne)) {
        // Looked up anew for each listener, as callbacks may change the claims.
        const bool hasClaim = std::any_of(claims.begin(), claims.end(), [&](const Claim& c) {
            return c.touchId == touchId && c.listener == listener;
        });
        if (!hasClaim || !listener->registered || !listener->isEnabled() || !listener->node->isRunning())
            continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        const auto& callback = phase == TouchPhase::Moved   ? touchListener->onTouchMoved
                               : phase == TouchPhase::Ended ? touchListener->onTouchEnded
                                                            : touchListener->onTouchCancelled;
        if (callback) callback(&touch, &event);
        // A swallowing claimer ends the delivery even when it has no callback for this phase.
        if (touchListener->isSwallowTouches() || event.isStopped()) break;
    }
    if (phase == TouchPhase::Moved) {
        // Searched for again because a callback may have added or erased touches, which can
        // invalidate the earlier iterator.
        auto again = std::find_if(touches.begin(), touches.end(),
                                  [&](const Touch& t) { return t.getId() == touchId; });
        if (again != touches.end()) *again = touch;
        return;
    }
    // The finger is forgotten only after its ended or cancelled callbacks have run.
    std::erase_if(claims, [&](const Claim& c) { return c.touchId == touchId; });
    std::erase_if(touches, [&](const Touch& t) { return t.getId() == touchId; });
}

// Keys have no claims: press and release each go to the enabled listeners in order until one stops
// the event.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled) return;
    DeliveryScope scope(deliveryDepth, [this] { compact(); });
    Event event(Event::Type::Keyboard);
    for (EventListener* listener : listenersInOrder(EventListener::Type::Keyboard)) {
        if (!listener->registered || !listener->isEnabled() || !listener->node->isRunning()) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
        const auto& callback = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (callback) callback(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches() {
    // Walks a copy, since each cancel erases its touch from the member list.
    std::vector<Touch> active = touches;
    for (const Touch& touch : active)
        dispatchTouch(TouchPhase::Cancelled, touch.getId(), touch.getLocationInView());
    // With the dispatcher switched off the cancels above return at once, so the touches and claims
    // are dropped here.
    touches.clear();
    claims.clear();
}

// The pointer leads into the touch list, so use it before the list changes.
const Touch* EventDispatcher::findTouch(int touchId) const {
    const auto found =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.getId() == touchId; });
    return found == touches.end() ? nullptr : &*found;
}

}  // namespace engine
