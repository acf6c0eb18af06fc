#pragma once

#include "engine/events/input_queue.h"

union SDL_Event;

namespace engine {

// Turns SDL input into engine input (the one place besides the renderer that knows SDL's
// coordinates): the left mouse button and touch-screen fingers become touches in view
// coordinates, Escape, Backspace and the Android back key become KeyCode::Back.
class SdlInput {
  public:
    // The mouse is touch id 0; fingers get ids from 1.
    static constexpr int kMouseTouchId = 0;

    // Queues what the event means; false when it is not input of ours.
    bool handle(const SDL_Event& event, InputQueue& queue);

  private:
    bool mouseDown = false;
};

}  // namespace engine
