#include "app/splash_screen.h"

#include "app/design_scaling.h"
#include "app/navigation.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/trace/log.h"
#include "menus/main_screen.h"
#include "toolkit/layout.h"

namespace game {

namespace {

constexpr float kSplashSeconds = 3.0f;
constexpr float kLogoStepSeconds = 0.2f;
constexpr double kLogoOvershoot = 1.2;

}  // namespace

bool SplashScreen::buildLayout() {
    const float scale = designScale();

    if (engine::Sprite* background = createSprite(this, "splash_bg.png", designPoint(512, 384), 0, 0)) {
        const engine::Vec2 stretch = stretchScale();
        background->setScale(stretch.x, stretch.y);
    }
    if (engine::Sprite* loading = createSprite(this, "loading.png", designPoint(512, 118.42), 0, 0)) {
        loading->setScale(scale);
    }
    if (engine::Sprite* logo = createSprite(this, "logo.png", designPoint(512, 455.04), 0, 0)) {
        logo->setScale(0.0f);
        logo->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(
                                                     kLogoStepSeconds, designScaleTimes(kLogoOvershoot))),
                                                 engine::ScaleTo::create(kLogoStepSeconds, scale)));
    }
    scheduleOnce([this](float) { unZipFile(); }, kSplashSeconds, "unZipFile");
    return true;
}

void SplashScreen::unZipFile() {
    showScene(MainScreen::createScene());
}

void nativeUnzipCallBack(bool succeeded) {
    engine::log("%d", succeeded ? 1 : 0);
}

}  // namespace game
