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
    FadeTransition(std::unique_ptr<Scene> outgoing, std::unique_ptr<Scene> incoming, float seconds);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld = AffineTransform::IDENTITY) override;

    Scene* getIncomingScene() const { return incoming_; }
    Scene* getOutgoingScene() const { return outgoing_; }
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }

    // Hands the incoming scene over (the director calls it at the end).
    std::unique_ptr<Scene> takeIncomingScene();

  private:
    void swapScenes();

    std::unique_ptr<Scene> pendingOutgoing_;
    std::unique_ptr<Scene> pendingIncoming_;
    Scene* outgoing_ = nullptr;
    Scene* incoming_ = nullptr;
    ColorLayer* black_ = nullptr;
    float duration_;
    double elapsed_ = 0.0;
    bool swapped_ = false;
    bool finished_ = false;
};

}  // namespace engine
