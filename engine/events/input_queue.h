#pragma once

#include <variant>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/key_code.h"

namespace engine {

// Input that arrived between frames, delivered by the director at the start of its next step.
// Locations are view coordinates (origin top left, window points).
class InputQueue {
  public:
    void pushTouch(TouchPhase phase, int touchId, Vec2 viewLocation);
    void pushKey(KeyCode key, bool pressed);
    bool empty() const { return events.empty(); }
    void clear() { events.clear(); }
    // Hands everything queued to the dispatcher, in order, and empties the queue.
    void deliverTo(EventDispatcher& dispatcher);

  private:
    struct TouchInput {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    struct KeyInput {
        KeyCode key;
        bool pressed;
    };
    std::vector<std::variant<TouchInput, KeyInput>> events;
};

}  // namespace engine
