#pragma once

#include <memory>

#include "engine/core/scene.h"

namespace engine {

class ColorLayer;

// A change of scene through black, run by the director. The outgoing scene stays on screen
// under a black layer that grows opaque during the first half; then it leaves and is released,
// and the incoming scene (running from the start) shows while the black fades away. At the end
// the director makes the incoming scene the running scene.
class FadeTransition : public Scene {
  public:
    FadeTransition(std::unique_ptr<Scene> from, std::unique_ptr<Scene> to, float seconds);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld = AffineTransform::IDENTITY) override;

    Scene* getIncomingScene() const { return incoming; }
    Scene* getOutgoingScene() const { return outgoing; }
    float getDuration() const { return duration; }
    double getElapsed() const { return elapsed; }

    // Hands the incoming scene over (the director calls it at the end).
    std::unique_ptr<Scene> takeIncomingScene();

  private:
    void swapScenes();

    std::unique_ptr<Scene> pendingOutgoing;
    std::unique_ptr<Scene> pendingIncoming;
    Scene* outgoing = nullptr;
    Scene* incoming = nullptr;
    ColorLayer* black = nullptr;
    float duration;
    double elapsed = 0.0;
    bool swapped = false;
    bool finished = false;
};

}  // namespace engine
