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

// The demo's second screen: a star the finger can drag, a ball rolling to and fro, and a ball
// that pops up wherever the finger lands elsewhere and fades away. The back key goes home.
class DemoPlayground : public engine::Layer {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;

  private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void dropBall(engine::Vec2 at);

    engine::Sprite* star = nullptr;
    bool draggingStar = false;
};

}  // namespace desktop::demo
