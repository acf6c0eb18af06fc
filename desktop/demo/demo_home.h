#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/events/key_code.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

namespace desktop::demo {

// The demo's first screen: a pulsing play tile (a tap fades to the playground), a bouncing ball
// and a turning star. The back key ends the demo.
class DemoHome : public engine::Layer {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;

  private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    engine::Sprite* playTile = nullptr;
    bool leaving = false;
};

}  // namespace desktop::demo
