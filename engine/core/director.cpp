/*
 * Drives the game frame by frame. Scene requests are only stored; the next step installs the
 * waiting scene, hands out the queued input, advances the scheduler by the given time and then
 * draws, if drawing is on. Nodes taken out of use are collected along the way and destroyed
 * between those stages, once the callbacks that gave them up have returned. A fade wraps the old
 * and the new scene in one transition scene, which calls back here at its end to leave the new
 * scene running.
 */
#include "engine/core/director.h"

#include <cmath>

#include "engine/core/fade_transition.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"
#include "engine/platform/window_view.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes in static storage may still unregister from it at exit.
    static Director* instance = new Director();
    return *instance;
}

Director::Director() = default;

void Director::setWindowView(std::unique_ptr<WindowView> value) {
    // Textures belong to the renderer of the old view; what is decoding ahead goes on.
    textureCache.removeTexturesOfRenderer();
    // The renderer lets go of the old view's SDL renderer here, before the next assignment
    // destroys that view.
    renderer.attach(nullptr, 0, 0);
    view = std::move(value);
    if (!view) return;
    renderer.attach(view->getSdlRenderer(), view->getPixelsWide(), view->getPixelsHigh(),
                    view->isHeadless() ? Renderer::FirstFrame::ThroughTheTarget
                                       : Renderer::FirstFrame::StraightToTheWindow);
}

void Director::viewResized() {
    if (view) renderer.resizeFrame(view->getPixelsWide(), view->getPixelsHigh());
}

Size Director::getWinSize() const {
    const Size pixels = getWinSizeInPixels();
    return {pixels.width / contentScaleFactor, pixels.height / contentScaleFactor};
}

Size Director::getWinSizeInPixels() const {
    return view ? view->getFrameSize() : Size::ZERO;
}

void Director::setContentScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        log("director: refused content scale factor %g", static_cast<double>(factor));
        return;
    }
    contentScaleFactor = factor;
    renderer.setPixelsPerPoint(factor);
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    // With a window 640 points high, y 100 from the top becomes 540 from the bottom. The
    // subtraction undoes itself, so convertToUI uses the same one.
    return {viewPoint.x, getWinSize().height - viewPoint.y};
}

Vec2 Director::convertToUI(Vec2 glPoint) const {
    return {glPoint.x, getWinSize().height - glPoint.y};
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    replaceScene(std::move(scene));
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        log("director: refused to run no scene");
        return;
    }
    // A later request in the same frame wins; the scene it displaces never ran.
    if (pendingScene) {
        releaseLater(std::move(pendingScene));
        ++displacedScenes;
    }
    pendingScene = std::move(scene);
    // A fade asked for by the displaced request must not carry over to this scene;
    // replaceSceneWithFade sets its own after this call.
    pendingFadeSeconds.reset();
}

void Director::replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds) {
    replaceScene(std::move(scene));
    if (pendingScene && seconds > 0.0f && std::isfinite(seconds)) pendingFadeSeconds = seconds;
}

Scene* Director::getCurrentScene() const {
    if (auto* transition = dynamic_cast<FadeTransition*>(runningScene.get()))
        return transition->getIncomingScene();
    return runningScene.get();
}

std::string Director::getRunningScreenName() const {
    const Scene* scene = getCurrentScene();
    if (!scene) return {};
    const std::vector<Node*> children = scene->getChildren();
    return typeName(children.empty() ? static_cast<const Node&>(*scene) : *children.front());
}

bool Director::isInTransition() const {
    return dynamic_cast<FadeTransition*>(runningScene.get()) != nullptr;
}

void Director::applyPendingScene() {
    if (!pendingScene) return;
    // The scene and its fade are taken out before any scene code runs, so an onExit or onEnter
    // that asks for another scene leaves that one waiting for the next step.
    std::unique_ptr<Scene> next = std::move(pendingScene);
    const std::optional<float> fade = pendingFadeSeconds;
    pendingFadeSeconds.reset();

    // The old scene is handed over still running, without onExit; the transition ends it at the
    // halfway point. With no running scene there is nothing to fade from, and the code below makes
    // a plain change.
    if (fade && runningScene) {
        eventDispatcher.cancelAllTouches();
        auto transition = std::make_unique<FadeTransition>(std::move(runningScene), std::move(next), *fade);
        // Without its black layer a fade still changes the scene at its end.
        if (!transition->init()) log("director: the fade has no black layer");
        installScene(std::move(transition));
        return;
    }
    if (runningScene) {
        eventDispatcher.cancelAllTouches();
        if (runningScene->isRunning()) runningScene->onExit();
        runningScene->cleanup();
        releaseLater(std::move(runningScene));
    }
    installScene(std::move(next));
}

void Director::installScene(std::unique_ptr<Scene> scene) {
    // Set before onEnter, so that code in it already finds this scene through the director. The
    // trace comes after, when children added by onEnter can be named.
    runningScene = std::move(scene);
    runningScene->onEnter();
    trace("scene", {{"screen", getRunningScreenName()}});
}

void Director::finishTransition(FadeTransition& transition) {
    // A transition interrupted by a second fade lives on as that fade's outgoing scene; when its
    // own time ends it must not touch the running scene.
    if (runningScene.get() != &transition) return;
    // Taken out first, because the transition's onExit ends the scenes it still holds. The
    // incoming scene has been running since the fade began, so it gets no second onEnter.
    std::unique_ptr<Scene> incoming = transition.takeIncomingScene();
    std::unique_ptr<Scene> finished = std::move(runningScene);
    finished->onExit();
    finished->cleanup();
    releaseLater(std::move(finished));
    runningScene = std::move(incoming);
}

void Director::step(float dt) {
    if (phaseListener) phaseListener(FramePhase::Logic);
    textureCache.takeLoadedAhead();
    applyPendingScene();
    // The scene change came first, so queued input reaches the new scene; during a fade it is
    // dropped, not saved for later.
    if (isInTransition())
        inputQueue.clear();
    else
        inputQueue.deliverTo(eventDispatcher);
    releasePending();
    if (!animating) {
        if (phaseListener) phaseListener(FramePhase::Done);
        return;
    }

    if (dt > 0.0f && std::isfinite(dt)) totalTime += dt;
    ++totalFrames;
    Trace::setTime(totalTime);
    // A negative, NaN or infinite dt counts as zero: the frame is still stepped and counted, but
    // no time passes.
    scheduler.update(dt > 0.0f && std::isfinite(dt) ? dt : 0.0f);
    releasePending();
    if (drawsFrames) drawFrame();
    if (phaseListener) phaseListener(FramePhase::Done);
}

void Director::drawFrame() {
    if (!renderer.getSdlRenderer()) return;
    // Visiting only queues commands, so the frame is cleared after it: the visit and the drawing
    // are then each one stretch of the frame's time.
    if (phaseListener) phaseListener(FramePhase::Visit);
    if (runningScene) runningScene->visit(renderer);
    if (!renderer.queueChangesShownFrame()) {
        renderer.discardQueue();
        return;
    }
    if (phaseListener) phaseListener(FramePhase::Draw);
    renderer.drawQueuedFrame();
    ++drawnFrames;
}

bool Director::isIdle() const {
    return !pendingScene && !isInTransition() && !scheduler.hasLiveWork() &&
           !textureCache.isAwaitingPictures();
}

void Director::stopAnimation() {
    animating = false;
}

void Director::startAnimation() {
    animating = true;
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        log("director: refused frame interval %g", seconds);
        return;
    }
    animationInterval = seconds;
}

void Director::end() {
    endRequested = true;
}

void Director::releaseLater(std::unique_ptr<Node> node) {
    if (node) pendingReleases.push_back(std::move(node));
}

void Director::releasePending() {
    // Destroying a node may release others.
    while (!pendingReleases.empty()) {
        // Moved into a local list because destructors may call releaseLater, which would otherwise
        // grow the vector being emptied; the loop picks up what they add.
        std::vector<std::unique_ptr<Node>> batch = std::move(pendingReleases);
        pendingReleases.clear();
        batch.clear();
    }
}

void Director::reset() {
    if (pendingScene) releaseLater(std::move(pendingScene));
    pendingFadeSeconds.reset();
    displacedScenes = 0;
    if (runningScene) {
        if (runningScene->isRunning()) runningScene->onExit();
        runningScene->cleanup();
        releaseLater(std::move(runningScene));
    }
    // Nodes are destroyed before the services are emptied, since node destructors still unregister
    // from the scheduler and the dispatcher.
    releasePending();
    scheduler.clear();
    eventDispatcher.removeAllEventListeners();
    inputQueue.clear();
    textureCache.removeAllTextures();
    textureCache.resetPeak();
    textureCache.setTrimming(true);
    textureCache.setLoadingAheadInStep(false);
    textureCache.setBudget(TextureCache::kDefaultBudgetBytes);
    phaseListener = nullptr;
    renderer.attach(nullptr, 0, 0);
    renderer.clearClipRect();
    renderer.setColorMask({});
    view.reset();

    contentScaleFactor = 1.0f;
    renderer.setPixelsPerPoint(1.0f);
    animating = true;
    drawsFrames = true;
    animationInterval = 1.0 / 60.0;
    displayStats = false;
    endRequested = false;
    totalTime = 0.0;
    totalFrames = 0;
    drawnFrames = 0;
    Trace::setTime(0.0);
}

}  // namespace engine
