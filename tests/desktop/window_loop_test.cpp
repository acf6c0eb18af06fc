#include "desktop/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/application.h"
#include "engine/platform/engine_start.h"

namespace {

class LifeCycle : public engine::Application {
  public:
    bool launch() override { return true; }
    void toBackground() override { calls.push_back("background"); }
    void toForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;
};

void push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

void pushWindow(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// The loop plays the events queued before it and ends at the quit among them.
TEST(WindowLoop, AndroidPausesAndMinimisedWindowsGoToTheBackgroundOnce) {
    ASSERT_TRUE(engine::startHeadless(320, 240));
    push(SDL_APP_DIDENTERBACKGROUND);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);  // the same trip, as the window sees it
    push(SDL_APP_DIDENTERFOREGROUND);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    push(SDL_QUIT);
    LifeCycle application;
    desktop::runWindowLoop(engine::Director::getInstance(), application);
    engine::stopEngine();
    EXPECT_EQ(application.calls,
              (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
}

}  // namespace
