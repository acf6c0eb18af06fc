#pragma once

#include <string_view>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "tests/support/game_harness.h"

namespace game {

// A bare screen to show a popup on, as a game screen would.
class PopupHost {
  public:
    explicit PopupHost(GameHarness& game) : harness(game) {
        game.run(engine::Scene::create());
        host = game.scene()->addChild(engine::Layer::create());
    }

    engine::Node& screen() const { return *host; }

    // The popup's button with this picture; null when it has none.
    engine::Sprite* button(std::string_view picture) const { return harness.spriteWithTexture(picture); }

    // Taps the button and lets the frame that changes the scene pass.
    void press(std::string_view picture) {
        harness.tapNode(*button(picture));
        harness.stepFrames(1);
    }

  private:
    GameHarness& harness;
    engine::Node* host = nullptr;
};

}  // namespace game
