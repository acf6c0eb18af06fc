#include "menus/setting_screen.h"

#include <memory>

#include "app/game_state.h"
#include "app/navigation.h"
#include "app/popup_tags.h"
#include "bridge/bridge_class.h"
#include "bridge/build_settings.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/trace/log.h"
#include "engine/url/open_url.h"
#include "menus/main_level_screen.h"
#include "toolkit/design_scaling.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace game {

namespace {

constexpr float kPressSeconds = 0.3f;
constexpr float kPressScale = 1.2f;

const char* soundPicture(bool on) {
    return on ? "btn_sound_on.png" : "btn_sound_off.png";
}
const char* musicPicture(bool on) {
    return on ? "btn_music_on.png" : "btn_music_off.png";
}

// Scales relative to the board, which carries the design scale.
void runPressAnimation(engine::Node* button) {
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(kPressSeconds, kPressScale),
                                               engine::ScaleTo::create(kPressSeconds, 1.0f)));
}

}  // namespace

SettingScreen* SettingScreen::openOn(engine::Node& screen) {
    std::unique_ptr<SettingScreen> panel = create();
    if (!panel) {
        engine::logText("SettingScreen: the settings panel could not be built");
        return nullptr;
    }
    return screen.addChild(std::move(panel), kPopupZOrder, kSettingsPanelTag);
}

bool SettingScreen::buildLayout() {
    if (engine::Sprite* overlay = createSprite(this, "overlay.png", designPoint(512, 384), 0, 0)) {
        const engine::Vec2 stretch = stretchScale();
        overlay->setScale(stretch.x, stretch.y);
    }
    board = createSprite(this, "setting_popup.png", designPoint(512, 384), 0, 0);
    if (!board) return true;
    board->setScale(designScale());
    // Board points: the buttons grow and shrink with the board.
    soundButton = createSprite(board, soundPicture(isSound), engine::Vec2(78.5f, 227.5f), 0, 0);
    musicButton = createSprite(board, musicPicture(isMusic), engine::Vec2(199.5f, 227.5f), 0, 0);
    moreGamesButton = createSprite(board, "btn_more_games.png", engine::Vec2(319.5f, 227.5f), 0, 0);
    homeButton = createSprite(board, "btn_home.png", engine::Vec2(78.5f, 99.5f), 0, 0);
    levelButton = createSprite(board, "btn_level.png", engine::Vec2(199.5f, 99.5f), 0, 0);
    rateButton = createSprite(board, "btn_rate.png", engine::Vec2(319.5f, 99.5f), 0, 0);
    closeButton = createSprite(board, "btn_close.png", engine::Vec2(203.0f, 9.0f), 0, 0);
    return true;
}

// The panel claims every touch. Every button under the finger fires, in this order.
bool SettingScreen::onTouchBegan(const engine::Touch&) {
    if (!board) return true;
    const engine::Vec2 onBoard = board->convertToNodeSpace(convertToWorldSpace(touchLocation));
    const auto hit = [&onBoard](const engine::Sprite* button) {
        return button && button->getBoundingBox().containsPoint(onBoard);
    };
    if (hit(soundButton)) onSound();
    if (hit(musicButton)) onMusic();
    if (hit(moreGamesButton)) onMoreGames();
    if (hit(homeButton)) onHome();
    if (hit(levelButton)) onLevel();
    if (hit(rateButton)) onRate();
    if (hit(closeButton)) onClose();
    return true;
}

void SettingScreen::onSound() {
    runPressAnimation(soundButton);
    TapSound();
    isSound = !isSound;
    soundButton->setTexture(soundPicture(isSound));
    engine::audioEngine().setEffectsVolume(effectsVolumeFor(isSound));
}

// Music that is switched off keeps playing, at volume 0.
void SettingScreen::onMusic() {
    runPressAnimation(musicButton);
    TapSound();
    isMusic = !isMusic;
    musicButton->setTexture(musicPicture(isMusic));
    engine::audioEngine().setBackgroundMusicVolume(musicVolumeFor(isMusic));
}

void SettingScreen::onMoreGames() {
    TapSound();
    runPressAnimation(moreGamesButton);
    BridgeClass::Show_MoreGames();
}

void SettingScreen::onHome() {
    TapSound();
    runPressAnimation(homeButton);
    fadeToScene(&MainLevelScreen::createScene);
}

void SettingScreen::onLevel() {
    TapSound();
    runPressAnimation(levelButton);
    if (const Activity* activity = findActivity(whichGame)) fadeToScene(menuScene(activity->menu));
}

void SettingScreen::onRate() {
    TapSound();
    runPressAnimation(rateButton);
    engine::openUrl(kStoreUrl);
}

// The panel leaves at the next action step, so the screen beneath takes touches again.
void SettingScreen::onClose() {
    TapSound();
    runPressAnimation(closeButton);
    runAction(engine::RemoveSelf::create());
}

}  // namespace game
