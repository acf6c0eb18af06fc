/*
 * Fades between two scenes held by a third, drawing one at a time beneath a black layer. The
 * update, called each frame once onEnter has scheduled it, swaps the drawn scene at half time,
 * sets the layer's opacity and reports the end to the director, which takes the incoming scene
 * back before the transition exits.
 */
#include "engine/core/fade_transition.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/core/director.h"

namespace engine {

FadeTransition::FadeTransition(std::unique_ptr<Scene> from, std::unique_ptr<Scene> to, float seconds)
    : pendingOutgoing(std::move(from)),
      pendingIncoming(std::move(to)),
      outgoing(pendingOutgoing.get()),
      incoming(pendingIncoming.get()),
      duration(seconds) {}

bool FadeTransition::init() {
    if (!Scene::init()) return false;
    black = addChild(ColorLayer::create(Color4B(0, 0, 0, 0)));
    return black != nullptr;
}

void FadeTransition::onEnter() {
    Scene::onEnter();
    // The outgoing scene is running already; the incoming one starts now, behind the black.
    if (incoming && !incoming->isRunning()) incoming->onEnter();
    scheduleUpdate();
}

void FadeTransition::onExit() {
    // Scenes still held here leave with the transition (a scene change that cut it short).
    for (Scene* scene : {outgoing, incoming}) {
        if (!scene) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    Scene::onExit();
}

void FadeTransition::update(float dt) {
    if (finished) return;
    elapsed += dt;
    // With a duration of one second, 0.25 s gives darkness 0.5 and opacity 128; the peak at 0.5 s
    // swaps the scenes, and 0.75 s gives 0.5 again.
    const double half = duration / 2.0;
    const double tolerance = ActionInterval::kTimeTolerance;
    if (!swapped && elapsed + tolerance >= half) swapScenes();
    // Black rises over the first half and falls over the second.
    const double darkness = swapped ? 1.0 - (elapsed - half) / half : (half > 0.0 ? elapsed / half : 1.0);
    if (black)
        black->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(darkness, 0.0, 1.0) * 255.0)));
    if (elapsed + tolerance >= duration) {
        finished = true;
        // The director keeps this object until its next release point, so returning from here is
        // still valid.
        Director::getInstance().finishTransition(*this);
    }
}

void FadeTransition::swapScenes() {
    swapped = true;
    if (!outgoing) return;
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
    // Cleared so that onExit does not end this scene a second time.
    outgoing = nullptr;
    Director::getInstance().releaseLater(std::move(pendingOutgoing));
}

void FadeTransition::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (Scene* shown = swapped ? incoming : outgoing) shown->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

std::unique_ptr<Scene> FadeTransition::takeIncomingScene() {
    incoming = nullptr;
    return std::move(pendingIncoming);
}

}  // namespace engine
