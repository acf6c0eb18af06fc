#include "games/board_game_screen.h"

#include <optional>

#include "app/corner_buttons.h"
#include "app/design_placement.h"
#include "app/game_state.h"
#include "app/popup_tags.h"
#include "app/progress_store.h"
#include "bridge/bridge_class.h"
#include "menus/abc_level_screen.h"
#include "menus/game_popups.h"
#include "menus/level_complite.h"
#include "menus/number_level_screen.h"
#include "menus/setting_screen.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace game {

namespace {

constexpr float kLevelCompleteDelay = 1.0f;
constexpr const char* kGameDoneTimer = "GameDone";

}  // namespace

void BoardGameScreen::buildBackgroundAndCorners(const char* background) {
    placeStretched(this, background, 512, 384);
    const CornerButtons corners = placeCornerButtons(this);
    settingsButton = corners.settings;
    moreGamesButton = corners.moreGames;
}

void BoardGameScreen::handleCornerButtons() {
    // Once the board is solved the level complete screen is a second away: a settings panel
    // opened now would lie under it, both popups taking the same touches. The button still
    // answers the finger.
    if (isButtonHit(settingsButton, touchLocation)) {
        playButtonFeedback(settingsButton);
        if (!isScheduled(kGameDoneTimer)) {
            undoGestures();
            SettingScreen::openOn(*this);
        }
    }
    if (isButtonHit(moreGamesButton, touchLocation)) {
        playButtonFeedback(moreGamesButton);
        BridgeClass::Show_MoreGames();
    }
}

bool BoardGameScreen::isPopupShown() const {
    return isSettingsOpen() || hasChildWithTag(kLevelCompleteTag);
}

bool BoardGameScreen::isSettingsOpen() const {
    return hasChildWithTag(kSettingsPanelTag);
}

void BoardGameScreen::onBoardSolved() {
    if (const std::optional<game::BoardKind> kind = game::boardKindOf(whichGame))
        game::sharedProgress().recordBoard(*kind);
    scheduleGameDone();
}

void BoardGameScreen::scheduleGameDone() {
    scheduleOnce([this](float) { GameDone(); }, kLevelCompleteDelay, kGameDoneTimer);
}

void BoardGameScreen::GameDone() {
    undoGestures();
    PlayPraise();
    LevelComplite::showOn(*this);
}

void BoardGameScreen::resumeFrom(const ScreenBase& previous) {
    if (previous.isScheduled(kGameDoneTimer)) scheduleGameDone();
    reopenGamePopups(*this, previous);
}

// Also while the level complete screen is shown: its own back key does nothing.
SceneFactory BoardGameScreen::backTarget() const {
    return playsNumbers() ? &NumberLevelScreen::createScene : &AbcLevelScreen::createScene;
}

}  // namespace game
