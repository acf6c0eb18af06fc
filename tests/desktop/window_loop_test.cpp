/*
 * Queues SDL events by hand, runs the desktop window loop on a headless engine until it meets the
 * queued quit, then checks what the loop did. Both tests start the engine first, fill SDL's queue
 * before entering the loop, and stop the engine before reading their records. One record is the
 * application's life cycle calls, the other the steps told to a watch.
 */
#include "desktop/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/events/event_listener.h"
#include "engine/platform/application.h"
#include "engine/platform/engine_start.h"

namespace {

// The record lives in the object itself, so it can still be read once the engine has stopped.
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
    // A trip with no app events beside it: the window's own minimise and restore must count too,
    // which gives the second pair of calls.
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    push(SDL_QUIT);
    LifeCycle application;
    desktop::runWindowLoop(engine::Director::getInstance(), application);
    engine::stopEngine();
    EXPECT_EQ(application.calls,
              (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
}

// What the loop tells a profile.
struct LoopLog : desktop::WindowLoopWatch {
    void loopBegan(double) override {}
    void inputTaken(double) override { steps.emplace_back("input"); }
    void frameStepped(bool drawn, double, double) override {
        steps.emplace_back(drawn ? "drawn" : "left out");
    }
    void loopEnded(double) override {}
    std::vector<std::string> steps;
};

// A touch is taken and the frame that shows it presented in the same turn of the loop: no frame
// stands between them.
TEST(WindowLoop, ATouchIsShownInTheNextPresent) {
    ASSERT_TRUE(engine::startHeadless(320, 240));
    engine::Director& director = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    const std::vector<unsigned char> white(std::size_t{10} * 10 * 4, 255);
    engine::Sprite* dot = scene->addChild(
        engine::Sprite::createWithTexture(engine::Texture::createFromPixels(white.data(), 10, 10)));
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [dot](engine::Touch*, engine::Event*) {
        // Moving the dot gives the loop something new to show, so the frame after the touch has a
        // reason to be drawn.
        dot->setPosition({50, 50});
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(std::move(listener), dot);
    director.runWithScene(std::move(scene));
    // Takes the new scene through a step before the loop starts, so the one frame expected below
    // is owed to the touch.
    director.step(0.0f);

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 5;
    down.button.y = 5;
    SDL_PushEvent(&down);
    push(SDL_QUIT);
    LoopLog log;
    desktop::watchWindowLoop(&log);
    LifeCycle application;
    desktop::runWindowLoop(director, application);
    // The watch is a local object known to the loop by its address, so it is taken off before it
    // goes out of scope.
    desktop::watchWindowLoop(nullptr);
    engine::stopEngine();
    EXPECT_EQ(log.steps, (std::vector<std::string>{"input", "drawn"}));
}

}  // namespace
