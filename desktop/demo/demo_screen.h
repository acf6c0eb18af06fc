#pragma once

#include <memory>

#include "desktop/demo/demo_pictures.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/scene.h"

namespace engine {
class Sprite;
}

// Pieces that both demo screens are built from.
namespace desktop::demo {

// A new scene holding a new Screen as its only child; the scene stays empty when the screen
// cannot be built.
template <class Screen>
std::unique_ptr<engine::Scene> sceneOf() {
    auto scene = engine::Scene::create();
    if (scene) scene->addChild(engine::createNode<Screen>());
    return scene;
}

// The window point at the given fractions of the window's width and height.
engine::Vec2 windowPoint(float xFraction, float yFraction);

void addBackground(engine::Node& screen, engine::Color3B color);

// A sprite of the demo picture at position; null (and nothing added) when it cannot be made.
engine::Sprite* addPicture(engine::Node& parent, DemoPicture picture, engine::Vec2 position,
                           const char* name);

}  // namespace desktop::demo
