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
    explicit PopupHost(GameHarness& game) : game_(game) {
        game.run(engine::Scene::create());
        screen_ = game.scene()->addChild(engine::Layer::create());
    }

    engine::Node& screen() const { return *screen_; }

    // The popup's button with this picture; null when it has none.
    engine::Sprite* button(std::string_view picture) const { return game_.spriteWithTexture(picture); }

    // Taps the button and lets the frame that changes the scene pass.
    void press(std::string_view picture) {
        game_.tapNode(*button(picture));
        game_.stepFrames(1);
    }

  private:
    GameHarness& game_;
    engine::Node* screen_ = nullptr;
};

}  // namespace game
