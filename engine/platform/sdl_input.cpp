/*
 * Translates one SDL event at a time into entries on the input queue, and the result tells the
 * caller whether the event was taken. Between calls only the state of the left mouse button is
 * kept, so a press, its moves and its release must go through the same object.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include "engine/core/director.h"

namespace engine {

namespace {

KeyCode toKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::Unknown;
    }
}

// Finger ids are 64-bit and arbitrary; touches get small ids from 1 (0 is the mouse).
int touchIdOf(SDL_FingerID finger) {
    // The unsigned cast keeps the remainder from going negative, so ids run from 1 to 1000000 and
    // fit an int: finger 2000005 gives 6.
    return 1 + static_cast<int>(static_cast<Uint64>(finger) % 1000000u);
}

}  // namespace

bool SdlInput::handle(const SDL_Event& event, InputQueue& queue) {
    // Only fingers need this size: x 0.25 in a window 1024 wide becomes 256, while mouse positions
    // pass through unscaled.
    const Size window = Director::getInstance().getWinSize();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events; their fingers are handled below.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            mouseDown = true;
            queue.pushTouch(TouchPhase::Began, kMouseTouchId,
                            {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only while the button is held, so hovering queues no touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return false;
            queue.pushTouch(TouchPhase::Moved, kMouseTouchId,
                            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not taken here is refused, so a mouse Ended always has a
            // Began before it.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown)
                return false;
            mouseDown = false;
            queue.pushTouch(TouchPhase::Ended, kMouseTouchId,
                            {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            // Finger positions come normalised to the window.
            queue.pushTouch(phase, touchIdOf(event.tfinger.fingerId),
                            {event.tfinger.x * window.width, event.tfinger.y * window.height});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are dropped yet still reported as taken.
            if (event.key.repeat) return true;
            // Keys without a code of their own are queued too, as Unknown.
            queue.pushKey(toKeyCode(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
