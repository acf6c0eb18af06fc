#pragma once

#include <functional>
#include <memory>

#include "engine/events/key_code.h"
#include "engine/events/touch.h"

namespace engine {

class Node;

// A set of callbacks registered on the event dispatcher for one node.
class EventListener {
  public:
    enum class Type { TouchOneByOne, Keyboard };

    virtual ~EventListener() = default;
    Type getType() const { return type; }
    // A disabled listener is skipped.
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }
    // The node it was registered for (null before registration).
    Node* getNode() const { return node; }

  protected:
    explicit EventListener(Type kind) : type(kind) {}

  private:
    friend class EventDispatcher;
    Type type;
    bool enabled = true;
    Node* node = nullptr;
    bool registered = false;
};

// Touches one at a time. began answers whether the listener claims the touch; only claimers get
// the touch's moved, ended and cancelled. A swallowing claimer keeps the touch from the
// listeners after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static std::unique_ptr<EventListenerTouchOneByOne> create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    void setSwallowTouches(bool swallow) { swallowTouches = swallow; }
    bool isSwallowTouches() const { return swallowTouches; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    bool swallowTouches = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static std::unique_ptr<EventListenerKeyboard> create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
