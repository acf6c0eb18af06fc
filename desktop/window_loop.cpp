#include "desktop/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "desktop/frame_pacing.h"
#include "desktop/screen_mode.h"
#include "desktop/stop_signals.h"
#include "engine/audio/audio_engine.h"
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
// At rest the loop waits for events; it wakes this often anyway, to see a stop signal.
constexpr int kRestingWaitMilliseconds = 250;

WindowLoopWatch* loopWatch = nullptr;

double counterSeconds(Uint64 counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double nowSeconds() {
    return counterSeconds(SDL_GetPerformanceCounter());
}

// When an event reached SDL, on the performance counter: SDL stamps it in whole milliseconds of
// its tick clock when it takes it from the system.
double arrivalSeconds(const SDL_Event& event) {
    const double now = nowSeconds();
    const Uint64 ticks = SDL_GetTicks64();
    const Uint64 stamped = event.common.timestamp;
    const double waited = stamped <= ticks ? static_cast<double>(ticks - stamped) / 1000.0 : 0.0;
    return now - waited;
}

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
        lastFrame = nowSeconds();
        if (loopWatch) loopWatch->loopBegan(lastFrame);
        while (!director.isEndRequested() && !StopSignals::received()) {
            handleEvents(waitForEvent());
            step();
        }
        if (loopWatch) loopWatch->loopEnded(nowSeconds());
    }

  private:
    void step() {
        const double frameStart = nowSeconds();
        double dt = std::clamp(frameStart - lastFrame, 0.0, kLongestFrameSeconds);
        // After a rest nothing was moving: the first frame of what starts now is one frame long.
        if (resting) dt = std::min(dt, director.getAnimationInterval());
        lastFrame = frameStart;
        pacing.frameBegan(frameStart, director.getAnimationInterval(), resting);
        const std::uint64_t drawnBefore = director.getDrawnFrames();
        // Music asked for before the sound device was open starts in the frame that finds it open.
        engine::takeUpOpenedAudio();
        director.step(static_cast<float>(dt));
        // While the device opens the loop keeps looking at every frame, so that no music waits for a rest to
        // end.
        resting = director.isIdle() && !engine::isAudioOpening();
        if (loopWatch)
            loopWatch->frameStepped(director.getDrawnFrames() != drawnBefore, frameStart, nowSeconds());
    }

    // Sleeps until an event comes, or until the next frame is due while something moves; false
    // when the frame was due already and nothing was waited for.
    bool waitForEvent() {
        int timeout = kRestingWaitMilliseconds;
        if (inBackground) {
            timeout = kBackgroundWaitMilliseconds;
        } else if (!resting) {
            const std::optional<int> wait = pacing.waitMilliseconds(nowSeconds());
            if (!wait) return false;
            timeout = *wait;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout) == 1) handle(event);
        return true;
    }

    // The events SDL holds; the system's are fetched first unless the wait just did (each
    // fetch asks the window system, a few calls into the kernel).
    void handleEvents(bool fetched) {
        if (!fetched) SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handle(event);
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
        // The system may have lost the window's pixels.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            director.getRenderer().forgetShownFrame();
            return;
        }
        if (input.handle(event, director.getInputQueue())) {
            if (loopWatch) loopWatch->inputTaken(arrivalSeconds(event));
            return;
        }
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
            director.getRenderer().forgetShownFrame();
            // The time spent in the background is not a frame.
            lastFrame = nowSeconds();
        }
    }

    engine::Director& director;
    engine::Application& application;
    engine::SdlInput input;
    PointerVisibility pointer;
    double lastFrame = 0.0;  // seconds on the performance counter
    FramePacing pacing;
    bool resting = false;
    bool inBackground = false;
    bool sizeChanged = false;
};

}  // namespace

void runWindowLoop(engine::Director& director, engine::Application& application) {
    WindowLoop(director, application).run();
}

double windowLoopSeconds() {
    return nowSeconds();
}

void watchWindowLoop(WindowLoopWatch* watch) {
    loopWatch = watch;
}

}  // namespace desktop
