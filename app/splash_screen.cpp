/*
 * Lays out three pictures, pops the logo in and moves on to the main menu by a one-shot timer.
 * While the splash is showing, the menu's pictures are read ahead through the screen table. A
 * picture that yields no sprite is left out, and the timer is set regardless.
 */
#include "app/splash_screen.h"

#include "app/game_state.h"
#include "app/navigation.h"
#include "app/screen_table.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/trace/log.h"
#include "toolkit/design_scaling.h"
#include "toolkit/layout.h"

namespace game {

namespace {

constexpr float kSplashSeconds = 3.0f;
constexpr float kLogoStepSeconds = 0.2f;
constexpr double kLogoOvershoot = 1.2;

constexpr const char* kBackground = "splash_bg.png";
constexpr const char* kLoading = "loading.png";
constexpr const char* kLogo = "logo.png";

}  // namespace

// Uses the same constants as buildLayout, so the files named here are the ones shown. The list is
// built at the first call and lives on, so the reference stays good.
const std::vector<std::string>& SplashScreen::pictures() {
    static const std::vector<std::string> files{kBackground, kLoading, kLogo};
    return files;
}

bool SplashScreen::buildLayout() {
    const float scale = designScale();

    if (engine::Sprite* background = createSprite(this, kBackground, designPoint(512, 384), 0, 0)) {
        // Width and height are scaled separately here, while the other pictures keep their
        // proportions.
        const engine::Vec2 stretch = stretchScale();
        background->setScale(stretch.x, stretch.y);
    }
    if (engine::Sprite* loading = createSprite(this, kLoading, designPoint(512, 118.42), 0, 0)) {
        loading->setScale(scale);
    }
    if (engine::Sprite* logo = createSprite(this, kLogo, designPoint(512, 455.04), 0, 0)) {
        // ScaleTo starts from the current scale, so the logo has to begin at 0 to grow from
        // nothing. It overshoots for 0.2 s and settles for 0.2 s, so it rests from 0.4 s until the
        // cut at 3.0 s.
        logo->setScale(0.0f);
        logo->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(
                                                     kLogoStepSeconds, designScaleTimes(kLogoOvershoot))),
                                                 engine::ScaleTo::create(kLogoStepSeconds, scale)));
    }
    // The splash shows for seconds and the main menu follows in a cut: its pictures are decoded
    // meanwhile, so that the cut's frame only builds nodes.
    screenTable().loadAhead(screenTable().mainMenu, whichNumber);
    scheduleOnce([this](float) { unZipFile(); }, kSplashSeconds, "unZipFile");
    return true;
}

void SplashScreen::unZipFile() {
    showScene(screenTable().mainMenu());
}

}  // namespace game
