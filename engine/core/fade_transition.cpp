#include "engine/core/fade_transition.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/core/director.h"

namespace engine {

FadeTransition::FadeTransition(std::unique_ptr<Scene> outgoing, std::unique_ptr<Scene> incoming,
                               float seconds)
    : pendingOutgoing_(std::move(outgoing)),
      pendingIncoming_(std::move(incoming)),
      outgoing_(pendingOutgoing_.get()),
      incoming_(pendingIncoming_.get()),
      duration_(seconds) {}

bool FadeTransition::init() {
    if (!Scene::init()) return false;
    black_ = addChild(ColorLayer::create(Color4B(0, 0, 0, 0)));
    return black_ != nullptr;
}

void FadeTransition::onEnter() {
    Scene::onEnter();
    // The outgoing scene is running already; the incoming one starts now, behind the black.
    if (incoming_ && !incoming_->isRunning()) incoming_->onEnter();
    scheduleUpdate();
}

void FadeTransition::onExit() {
    // Scenes still held here leave with the transition (a scene change that cut it short).
    for (Scene* scene : {outgoing_, incoming_}) {
        if (!scene) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    Scene::onExit();
}

void FadeTransition::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    const double half = duration_ / 2.0;
    const double tolerance = ActionInterval::kTimeTolerance;
    if (!swapped_ && elapsed_ + tolerance >= half) swapScenes();
    // Black rises over the first half and falls over the second.
    const double darkness = swapped_ ? 1.0 - (elapsed_ - half) / half : (half > 0.0 ? elapsed_ / half : 1.0);
    if (black_)
        black_->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(darkness, 0.0, 1.0) * 255.0)));
    if (elapsed_ + tolerance >= duration_) {
        finished_ = true;
        Director::getInstance().finishTransition(*this);
    }
}

void FadeTransition::swapScenes() {
    swapped_ = true;
    if (!outgoing_) return;
    if (outgoing_->isRunning()) outgoing_->onExit();
    outgoing_->cleanup();
    outgoing_ = nullptr;
    Director::getInstance().releaseLater(std::move(pendingOutgoing_));
}

void FadeTransition::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (Scene* shown = swapped_ ? incoming_ : outgoing_) shown->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

std::unique_ptr<Scene> FadeTransition::takeIncomingScene() {
    incoming_ = nullptr;
    return std::move(pendingIncoming_);
}

}  // namespace engine
