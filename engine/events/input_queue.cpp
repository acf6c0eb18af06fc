#include "engine/events/input_queue.h"

namespace engine {

void InputQueue::pushTouch(TouchPhase phase, int touchId, Vec2 viewLocation) {
    events.emplace_back(TouchInput{phase, touchId, viewLocation});
}

void InputQueue::pushKey(KeyCode key, bool pressed) {
    events.emplace_back(KeyInput{key, pressed});
}

void InputQueue::deliverTo(EventDispatcher& dispatcher) {
    // Taken out first: a listener may queue more input, which waits for the next frame.
    auto taken = std::move(events);
    events.clear();
    for (const auto& event : taken) {
        if (const auto* touch = std::get_if<TouchInput>(&event))
            dispatcher.dispatchTouch(touch->phase, touch->id, touch->location);
        else if (const auto* key = std::get_if<KeyInput>(&event))
            dispatcher.dispatchKey(key->key, key->pressed);
    }
}

}  // namespace engine
