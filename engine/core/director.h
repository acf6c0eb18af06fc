#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/scheduler.h"
#include "engine/core/texture.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/input_queue.h"
#include "engine/render/renderer.h"

namespace engine {

class FadeTransition;
class Node;

// The parts of a frame step, in the order they run: the logic (the scene change, input, actions
// and timers), the visit of the scene into the renderer's queue, and the drawing (running the
// queue and showing the frame); then the step is done.
enum class FramePhase { Logic, Visit, Draw, Done };
class Scene;
class WindowView;

// The one process-wide conductor: the window view, the running scene, the frame step, the
// scheduler, the event dispatcher, the renderer and the texture cache.
//
// Time is virtual: step(dt) advances everything by dt and nothing reads the wall clock.
class Director {
  public:
    static Director& getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- the view ----

    WindowView* getWindowView() const { return view.get(); }
    // Takes the view and binds the renderer to it.
    void setWindowView(std::unique_ptr<WindowView> value);
    // The view's size changed (full screen and back): the frame follows. The running scene was
    // laid out for the old size; the application lays it out again.
    void viewResized();
    // The window size in points (pixels divided by the content scale factor).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSizeInPixels() const;
    float getContentScaleFactor() const { return contentScaleFactor; }
    void setContentScaleFactor(float factor);
    // View coordinates (origin top left) to GL coordinates (origin bottom left) and back.
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    // ---- scenes ----

    // Runs the first scene. Like replaceScene, it takes effect at the start of the next step.
    void runWithScene(std::unique_ptr<Scene> scene);
    // The scene takes over at the start of the next step; the old one leaves the running scene
    // then and is released after that step. A null scene is refused with a log line.
    void replaceScene(std::unique_ptr<Scene> scene);
    // The same through black: the old scene fades out in the first half of seconds, the new one
    // fades in during the second half. Touches and keys are not delivered during the fade.
    void replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds);
    // The scene being run: during a fade, the transition (which holds both scenes).
    Scene* getRunningScene() const { return runningScene.get(); }
    // The scene the game is in: during a fade, the incoming scene.
    Scene* getCurrentScene() const;
    // The scene that takes over at the start of the next step; null when none waits.
    Scene* getPendingScene() const { return pendingScene.get(); }
    // How many waiting scenes a later request displaced before they ran, since the start: each
    // one a screen built for nothing (a tap that asked for two screens in one frame).
    std::uint64_t getDisplacedSceneCount() const { return displacedScenes; }
    // The class name of the first child of the current scene (the screen), or of the scene
    // itself when it has no child; empty when no scene runs.
    std::string getRunningScreenName() const;
    bool isInTransition() const;

    // ---- the loop ----

    // One frame: the pending scene change, queued input, then dt of actions and timers, then
    // visit and render. While the loop is stopped only the scene change and input happen.
    void step(float dt);
    // Stops and restarts the frame loop (to background and back): no actions or timers advance
    // and nothing is drawn while stopped.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating; }
    // The frame interval that the program loop paces itself by.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval; }
    // Whether step() draws the frame it advanced. Runs that only read the scene graph and the
    // trace switch it off (drawing is most of a headless frame's cost); drawFrame() then draws
    // on demand, before a screenshot or a pixel read.
    void setFrameDrawing(bool enabled) { drawsFrames = enabled; }
    bool isFrameDrawing() const { return drawsFrames; }
    // Visits the running scene and renders and presents it, unless it would show what the window
    // shows already: a screen at rest draws nothing.
    void drawFrame();
    // Frames rendered and presented since the start (those drawFrame left out not counted).
    std::uint64_t getDrawnFrames() const { return drawnFrames; }
    // Whether a step without input would change nothing: no scene waits, no fade runs, and no
    // action or timer of the running scene is live, and no picture a sprite awaits is on its way.
    // The program loop then waits for input.
    bool isIdle() const;
    // Told as each part of a frame begins and when the step is done, so that a profiler can read
    // its clock there; the director itself never reads one. Empty for none (the default).
    void setFramePhaseListener(std::function<void(FramePhase)> listener) {
        phaseListener = std::move(listener);
    }
    void setDisplayStats(bool display) { displayStats = display; }
    bool isDisplayStats() const { return displayStats; }
    // Records that the application should end; the program loop stops.
    void end();
    bool isEndRequested() const { return endRequested; }
    // Virtual seconds and frames stepped since the start.
    double getTotalTime() const { return totalTime; }
    std::uint64_t getTotalFrames() const { return totalFrames; }

    // ---- services ----

    Scheduler& getScheduler() { return scheduler; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher; }
    InputQueue& getInputQueue() { return inputQueue; }
    Renderer& getRenderer() { return renderer; }
    TextureCache& getTextureCache() { return textureCache; }

    // Keeps a removed node until the next safe point (the end of the current step or event
    // delivery), then destroys it.
    void releaseLater(std::unique_ptr<Node> node);
    // Destroys what releaseLater kept. Called by the director at its safe points.
    void releasePending();

    // Back to the state of a fresh process: scenes, nodes, timers, actions, listeners, queued
    // input, textures, the view and all settings. Tests call it (through the engine's stop)
    // between cases.
    void reset();

  private:
    Director();
    ~Director() = default;

    void applyPendingScene();
    void installScene(std::unique_ptr<Scene> scene);
    void finishTransition(FadeTransition& transition);
    friend class FadeTransition;

    // The services come first so that they outlive the nodes, which unregister from them when
    // they are destroyed.
    Scheduler scheduler;
    EventDispatcher eventDispatcher;
    InputQueue inputQueue;
    Renderer renderer;
    TextureCache textureCache;

    std::unique_ptr<WindowView> view;
    float contentScaleFactor = 1.0f;

    std::unique_ptr<Scene> runningScene;
    std::unique_ptr<Scene> pendingScene;
    std::optional<float> pendingFadeSeconds;
    std::vector<std::unique_ptr<Node>> pendingReleases;
    std::uint64_t displacedScenes = 0;

    bool animating = true;
    bool drawsFrames = true;
    std::function<void(FramePhase)> phaseListener;
    double animationInterval = 1.0 / 60.0;
    bool displayStats = false;
    bool endRequested = false;
    double totalTime = 0.0;
    std::uint64_t totalFrames = 0;
    std::uint64_t drawnFrames = 0;
};

}  // namespace engine
