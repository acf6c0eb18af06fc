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

void Director::setWindowView(std::unique_ptr<WindowView> view) {
    // Textures belong to the renderer of the old view.
    textureCache_.removeAllTextures();
    renderer_.attach(nullptr, 0, 0);
    view_ = std::move(view);
    if (view_) renderer_.attach(view_->getSdlRenderer(), view_->getPixelsWide(), view_->getPixelsHigh());
}

void Director::viewResized() {
    if (view_) renderer_.resizeFrame(view_->getPixelsWide(), view_->getPixelsHigh());
}

Size Director::getWinSize() const {
    const Size pixels = getWinSizeInPixels();
    return {pixels.width / contentScaleFactor_, pixels.height / contentScaleFactor_};
}

Size Director::getWinSizeInPixels() const {
    return view_ ? view_->getFrameSize() : Size::ZERO;
}

void Director::setContentScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        log("director: refused content scale factor %g", static_cast<double>(factor));
        return;
    }
    contentScaleFactor_ = factor;
    renderer_.setPixelsPerPoint(factor);
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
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
    if (pendingScene_) {
        releaseLater(std::move(pendingScene_));
        ++displacedScenes_;
    }
    pendingScene_ = std::move(scene);
    pendingFadeSeconds_.reset();
}

void Director::replaceSceneWithFade(std::unique_ptr<Scene> scene, float seconds) {
    replaceScene(std::move(scene));
    if (pendingScene_ && seconds > 0.0f && std::isfinite(seconds)) pendingFadeSeconds_ = seconds;
}

Scene* Director::getCurrentScene() const {
    if (auto* transition = dynamic_cast<FadeTransition*>(runningScene_.get()))
        return transition->getIncomingScene();
    return runningScene_.get();
}

std::string Director::getRunningScreenName() const {
    const Scene* scene = getCurrentScene();
    if (!scene) return {};
    const std::vector<Node*> children = scene->getChildren();
    return typeName(children.empty() ? static_cast<const Node&>(*scene) : *children.front());
}

bool Director::isInTransition() const {
    return dynamic_cast<FadeTransition*>(runningScene_.get()) != nullptr;
}

void Director::applyPendingScene() {
    if (!pendingScene_) return;
    std::unique_ptr<Scene> next = std::move(pendingScene_);
    const std::optional<float> fade = pendingFadeSeconds_;
    pendingFadeSeconds_.reset();

    if (fade && runningScene_) {
        eventDispatcher_.cancelAllTouches();
        auto transition = std::make_unique<FadeTransition>(std::move(runningScene_), std::move(next), *fade);
        // Without its black layer a fade still changes the scene at its end.
        if (!transition->init()) log("director: the fade has no black layer");
        installScene(std::move(transition));
        return;
    }
    if (runningScene_) {
        eventDispatcher_.cancelAllTouches();
        if (runningScene_->isRunning()) runningScene_->onExit();
        runningScene_->cleanup();
        releaseLater(std::move(runningScene_));
    }
    installScene(std::move(next));
}

void Director::installScene(std::unique_ptr<Scene> scene) {
    runningScene_ = std::move(scene);
    runningScene_->onEnter();
    trace("scene", {{"screen", getRunningScreenName()}});
}

void Director::finishTransition(FadeTransition& transition) {
    if (runningScene_.get() != &transition) return;
    std::unique_ptr<Scene> incoming = transition.takeIncomingScene();
    std::unique_ptr<Scene> finished = std::move(runningScene_);
    finished->onExit();
    finished->cleanup();
    releaseLater(std::move(finished));
    runningScene_ = std::move(incoming);
}

void Director::step(float dt) {
    if (phaseListener_) phaseListener_(FramePhase::Logic);
    textureCache_.takeLoadedAhead();
    applyPendingScene();
    if (isInTransition())
        inputQueue_.clear();
    else
        inputQueue_.deliverTo(eventDispatcher_);
    releasePending();
    if (!animating_) {
        if (phaseListener_) phaseListener_(FramePhase::Done);
        return;
    }

    if (dt > 0.0f && std::isfinite(dt)) totalTime_ += dt;
    ++totalFrames_;
    Trace::setTime(totalTime_);
    scheduler_.update(dt > 0.0f && std::isfinite(dt) ? dt : 0.0f);
    releasePending();
    if (drawsFrames_) drawFrame();
    if (phaseListener_) phaseListener_(FramePhase::Done);
}

void Director::drawFrame() {
    if (!renderer_.getSdlRenderer()) return;
    // Visiting only queues commands, so the frame is cleared after it: the visit and the drawing
    // are then each one stretch of the frame's time.
    if (phaseListener_) phaseListener_(FramePhase::Visit);
    if (runningScene_) runningScene_->visit(renderer_);
    if (!renderer_.queueChangesShownFrame()) {
        renderer_.discardQueue();
        return;
    }
    if (phaseListener_) phaseListener_(FramePhase::Draw);
    renderer_.beginFrame();
    renderer_.render();
    renderer_.presentFrame();
    ++drawnFrames_;
}

bool Director::isIdle() const {
    return !pendingScene_ && !isInTransition() && !scheduler_.hasLiveWork();
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        log("director: refused frame interval %g", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::end() {
    endRequested_ = true;
}

void Director::releaseLater(std::unique_ptr<Node> node) {
    if (node) releasePending_.push_back(std::move(node));
}

void Director::releasePending() {
    // Destroying a node may release others.
    while (!releasePending_.empty()) {
        std::vector<std::unique_ptr<Node>> batch = std::move(releasePending_);
        releasePending_.clear();
        batch.clear();
    }
}

void Director::reset() {
    if (pendingScene_) releaseLater(std::move(pendingScene_));
    pendingFadeSeconds_.reset();
    displacedScenes_ = 0;
    if (runningScene_) {
        if (runningScene_->isRunning()) runningScene_->onExit();
        runningScene_->cleanup();
        releaseLater(std::move(runningScene_));
    }
    releasePending();
    scheduler_.clear();
    eventDispatcher_.removeAllEventListeners();
    inputQueue_.clear();
    textureCache_.removeAllTextures();
    textureCache_.resetPeak();
    textureCache_.setTrimming(true);
    textureCache_.setLoadingAheadInStep(false);
    textureCache_.setBudget(TextureCache::kDefaultBudgetBytes);
    phaseListener_ = nullptr;
    renderer_.attach(nullptr, 0, 0);
    renderer_.clearClipRect();
    renderer_.setColorMask({});
    view_.reset();

    contentScaleFactor_ = 1.0f;
    renderer_.setPixelsPerPoint(1.0f);
    animating_ = true;
    drawsFrames_ = true;
    animationInterval_ = 1.0 / 60.0;
    displayStats_ = false;
    endRequested_ = false;
    totalTime_ = 0.0;
    totalFrames_ = 0;
    drawnFrames_ = 0;
    Trace::setTime(0.0);
}

}  // namespace engine
