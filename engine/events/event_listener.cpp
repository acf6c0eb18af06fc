/*
 * Makes listeners with no callbacks set, owned by the caller until they are handed to the
 * dispatcher.
 */
#include "engine/events/event_listener.h"

namespace engine {

std::unique_ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return std::make_unique<EventListenerTouchOneByOne>();
}

std::unique_ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return std::make_unique<EventListenerKeyboard>();
}

}  // namespace engine
