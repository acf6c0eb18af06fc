#include "app/navigation.h"

#include "engine/core/director.h"

namespace game {

void showScene(std::unique_ptr<engine::Scene> scene) {
    engine::Director::getInstance().replaceScene(std::move(scene));
}

void fadeToScene(std::unique_ptr<engine::Scene> scene) {
    engine::Director::getInstance().replaceSceneWithFade(std::move(scene), kSceneFadeSeconds);
}

bool isLeavingScreen() {
    return engine::Director::getInstance().getPendingScene() != nullptr;
}

}  // namespace game
