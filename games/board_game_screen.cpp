#include "games/board_game_screen.h"

#include "app/corner_buttons.h"
#include "app/design_scaling.h"
#include "app/popup_tags.h"
#include "bridge/bridge_class.h"
#include "menus/abc_level_screen.h"
#include "menus/level_complite.h"
#include "menus/number_level_screen.h"
#include "menus/setting_screen.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace {

constexpr float kLevelCompleteDelay = 1.0f;
constexpr const char* kGameDoneTimer = "GameDone";

bool isHit(const engine::Sprite* button, engine::Vec2 point) {
    return button && button->getBoundingBox().containsPoint(point);
}

}  // namespace

void BoardGameScreen::buildBackgroundAndCorners(const char* background) {
    const engine::Vec2 centre = designPoint(512, 384);
    if (engine::Sprite* picture = createSprite(this, background, centre, 0, 0)) {
        const engine::Vec2 stretch = stretchScale();
        picture->setScale(stretch.x, stretch.y);
    }
    settingsButton = createSprite(this, "btn_settings.png", designPoint(kTopLeftCornerX, kTopLeftCornerY), 0,
                                  kCornerButtonZOrder);
    if (settingsButton) settingsButton->setScale(designScale());
    moreGamesButton = createSprite(this, "btn_more_games.png",
                                   designPoint(kTopRightCornerX, kTopRightCornerY), 0, kCornerButtonZOrder);
    if (moreGamesButton) moreGamesButton->setScale(designScale());
}

void BoardGameScreen::handleCornerButtons() {
    // Once the board is solved the level complete screen is a second away: a settings panel
    // opened now would lie under it, both popups taking the same touches.
    if (isHit(settingsButton, touchLocation) && !isScheduled(kGameDoneTimer)) {
        ScaleInOutEffectOnce(settingsButton);
        TapSound();
        SettingScreen::openOn(*this);
    }
    if (isHit(moreGamesButton, touchLocation)) {
        ScaleInOutEffectOnce(moreGamesButton);
        TapSound();
        BridgeClass::Show_MoreGames();
    }
}

bool BoardGameScreen::isPopupShown() const {
    return isSettingsOpen() || hasChildWithTag(kLevelCompleteTag);
}

bool BoardGameScreen::isSettingsOpen() const {
    return hasChildWithTag(kSettingsPanelTag);
}

void BoardGameScreen::scheduleGameDone() {
    scheduleOnce([this](float) { GameDone(); }, kLevelCompleteDelay, kGameDoneTimer);
}

void BoardGameScreen::GameDone() {
    PlayPraise();
    LevelComplite::showOn(*this);
}

// Also while the level complete screen is shown: its own back key does nothing.
SceneFactory BoardGameScreen::backTarget() const {
    return playsNumbers() ? &NumberLevelScreen::createScene : &AbcLevelScreen::createScene;
}
