#include "desktop/window_loop.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/screen_mode.h"
#include "desktop/stop_signals.h"
#include "engine/core/director.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl_input.h"

namespace desktop {
namespace {

// A frame that took longer (a stall, a debugger stop) counts as this long, so that actions do not
// jump ahead.
constexpr double kLongestFrameSeconds = 0.1;
// While in the background nothing is drawn; the loop only wakes this often to look for events.
constexpr int kBackgroundWaitMilliseconds = 250;

// A minimised desktop window, or an Android activity that the system paused (another app came up).
bool sendsToBackground(const SDL_Event& event) {
    return event.type == SDL_APP_DIDENTERBACKGROUND ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

// A restored window, or a resumed activity. Either may come, or both: the second changes nothing.
bool bringsToForeground(const SDL_Event& event) {
    return event.type == SDL_APP_DIDENTERFOREGROUND ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED);
}

class WindowLoop {
  public:
    WindowLoop(engine::Director& engineDirector, engine::Application& game)
        : director(engineDirector), application(game) {}

    void run() {
        lastFrame = SDL_GetPerformanceCounter();
        while (!director.isEndRequested() && !StopSignals::received()) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            handleEvents();
            const double dt = std::clamp(secondsBetween(lastFrame, frameStart), 0.0, kLongestFrameSeconds);
            lastFrame = frameStart;
            director.step(static_cast<float>(dt));
            waitForNextFrame(frameStart);
        }
    }

  private:
    void handleEvents() {
        SDL_Event event;
        bool pending = inBackground ? SDL_WaitEventTimeout(&event, kBackgroundWaitMilliseconds) == 1
                                    : SDL_PollEvent(&event) == 1;
        while (pending) {
            handle(event);
            pending = SDL_PollEvent(&event) == 1;
        }
        // Once for all the size events of a frame: the running screen is laid out again.
        if (sizeChanged) takeUpWindowSize(director, application);
        sizeChanged = false;
    }

    void handle(const SDL_Event& event) {
        pointer.notice(event);
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) switchFullscreen(director);
            return;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            sizeChanged = true;
            return;
        }
        if (input.handle(event, director.getInputQueue())) return;
        if (event.type == SDL_QUIT) {
            director.end();
        } else if (sendsToBackground(event)) {
            if (inBackground) return;
            inBackground = true;
            application.toBackground();
        } else if (bringsToForeground(event)) {
            if (!inBackground) return;
            inBackground = false;
            application.toForeground();
            // The time spent in the background is not a frame.
            lastFrame = SDL_GetPerformanceCounter();
        }
    }

    void waitForNextFrame(Uint64 frameStart) const {
        const double left =
            director.getAnimationInterval() - secondsBetween(frameStart, SDL_GetPerformanceCounter());
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }

    static double secondsBetween(Uint64 from, Uint64 to) {
        return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    engine::Director& director;
    engine::Application& application;
    engine::SdlInput input;
    PointerVisibility pointer;
    Uint64 lastFrame = 0;
    bool inBackground = false;
    bool sizeChanged = false;
};

}  // namespace

void runWindowLoop(engine::Director& director, engine::Application& application) {
    WindowLoop(director, application).run();
}

}  // namespace desktop
