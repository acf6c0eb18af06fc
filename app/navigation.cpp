#include "app/navigation.h"

#include "engine/core/director.h"

namespace game {

void showScene(std::unique_ptr<engine::Scene> scene) {
    engine::Director::getInstance().replaceScene(std::move(scene));
}

void fadeToScene(SceneFactory makeScene) {
    engine::Director& director = engine::Director::getInstance();
    std::unique_ptr<engine::Scene> scene;
    {
        const engine::TextureCache::ArrivalOverFrames arriving(director.getTextureCache());
        scene = makeScene();
    }
    director.replaceSceneWithFade(std::move(scene), kSceneFadeSeconds);
}

bool isLeavingScreen() {
    return engine::Director::getInstance().getPendingScene() != nullptr;
}

}  // namespace game
