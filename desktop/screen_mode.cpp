#include "desktop/screen_mode.h"

#include <SDL.h>

#include "engine/core/director.h"
#include "engine/platform/application.h"
#include "engine/platform/window_view.h"

namespace desktop {

void switchFullscreen(engine::Director& director) {
    if (engine::WindowView* view = director.getWindowView()) view->setFullscreen(!view->isFullscreen());
}

void takeUpWindowSize(engine::Director& director, engine::Application& application) {
    engine::WindowView* view = director.getWindowView();
    if (!view || !view->refreshSize()) return;
    director.viewResized();
    application.windowResized();
}

void PointerVisibility::notice(const SDL_Event& event) {
    bool touching = false;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            touching = true;
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
            // A touch screen also sends mouse events for its first finger.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            break;
        default:
            return;
    }
    if (touching == hidden) return;
    hidden = touching;
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

}  // namespace desktop
