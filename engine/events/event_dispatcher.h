#pragma once

#include <memory>
#include <vector>

#include "engine/events/event_listener.h"
#include "engine/events/key_code.h"
#include "engine/events/touch.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers touches and keys to the listeners of the running scene, the listener of the node drawn
// on top first. Listeners of nodes outside the running scene get nothing. Listeners may be added
// and removed (also their own) during delivery: a removed listener is not called again and is
// freed after the delivery; one added during a delivery takes part from the next one.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers the listener for node at the node's place in the draw order; returns it (null
    // when listener or node is null). It is removed with the node.
    template <class T>
    T* addEventListenerWithSceneGraphPriority(std::unique_ptr<T> listener, Node* node) {
        T* raw = listener.get();
        return add(std::move(listener), node) ? raw : nullptr;
    }
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // Off: nothing is delivered to anyone until it is switched on again.
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }

    // Delivers one touch event now. viewLocation: origin top left, window points.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 viewLocation);
    // Delivers one key event now.
    void dispatchKey(KeyCode key, bool pressed);
    // Forgets every touch in progress (their claimers get a cancel).
    void cancelAllTouches();
    // The touch in progress of that finger (claimed by some listener); null when it is not down.
    const Touch* findTouch(int touchId) const;

  private:
    struct Registration;
    struct Claim;

    bool add(std::unique_ptr<EventListener> listener, Node* node);
    // The live listeners of the running scene of one type, top-drawn node first.
    std::vector<EventListener*> listenersInOrder(EventListener::Type type) const;
    void compact();

    std::vector<std::unique_ptr<Registration>> registrations;
    std::vector<Claim> claims;
    std::vector<Touch> touches;
    bool enabled = true;
    int deliveryDepth = 0;
};

}  // namespace engine
