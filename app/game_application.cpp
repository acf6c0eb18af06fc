#include "app/game_application.h"

#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "app/progress_store.h"
#include "app/screen.h"
#include "app/splash_screen.h"
#include "bridge/bridge_class.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/texture.h"
#include "engine/files/resource_files.h"
#include "engine/platform/window_view.h"

namespace game {

namespace {

constexpr const char* kViewName = "Quillory";
constexpr double kFrameInterval = 1.0f / 60.0f;
constexpr engine::ContextAttributes kContext{
    .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .samples = 0};

}  // namespace

void GameApplication::initContextAttributes() {
    setContextAttributes(kContext);
}

void GameApplication::prepareLaunch() {
    engine::resourceFiles().addSearchPath("res");
    engine::Director::getInstance().getTextureCache().loadAhead(SplashScreen::pictures());
}

bool GameApplication::launch() {
    engine::Director& director = engine::Director::getInstance();
    if (!director.getWindowView()) {
        if (std::unique_ptr<engine::WindowView> view = engine::WindowView::create(kViewName)) {
            director.setWindowView(std::move(view));
        }
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);

    if (!readKey(kGameInstalledOnceKey)) {
        writeKey(kGameInstalledOnceKey, true);
        BridgeClass::GAanalitics("newuser");
    }

    // The resource folder comes before the music so that the launch track is found in it
    // (prepareLaunch may have added it already).
    engine::resourceFiles().addSearchPath("res");

    engine::AudioEngine& audio = engine::audioEngine();
    audio.stopBackgroundMusic(false);
    audio.playBackgroundMusic("main_bg.mp3", true);
    audio.setBackgroundMusicVolume(musicVolumeFor(isMusic));

    director.runWithScene(SplashScreen::createScene());
    return true;
}

void GameApplication::toBackground() {
    engine::Director::getInstance().stopAnimation();
    waitUntilSharedProgressIsWritten();
}

void GameApplication::toForeground() {
    engine::Director::getInstance().startAnimation();
}

void GameApplication::windowResized() {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene =
        director.getPendingScene() ? director.getPendingScene() : director.getCurrentScene();
    if (!scene || scene->getChildrenCount() == 0) return;  // an empty scene is black at any size
    if (const auto* screen = dynamic_cast<const ScreenBase*>(scene->getChildren().front()))
        director.replaceScene(screen->rebuildScene());
}

}  // namespace game
