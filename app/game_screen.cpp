#include "app/game_screen.h"

#include "app/activities.h"
#include "app/corner_buttons.h"
#include "app/game_popups.h"
#include "app/game_state.h"
#include "app/popup_tags.h"
#include "app/screen_table.h"
#include "bridge/bridge_class.h"
#include "toolkit/design_placement.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace game {

namespace {

constexpr float kLevelCompleteDelay = 1.0f;
constexpr const char* kGameDoneTimer = "GameDone";

}  // namespace

void GameScreen::GameDone() {
    beforeLevelComplete();
    screenTable().showLevelComplete(*this);
}

void GameScreen::buildBackgroundAndCorners(const char* background) {
    placeStretched(this, background, 512, 384);
    const CornerButtons corners = placeCornerButtons(this);
    settingsButton = corners.settings;
    moreGamesButton = corners.moreGames;
    // The back key cuts to the activity menu, whose pictures a long play may have let go of: they
    // are read ahead while the game shows.
    screenTable().loadAhead(backTarget(), whichNumber);
}

bool GameScreen::handleCornerButtons() {
    bool onButton = false;
    if (isButtonHit(settingsButton, touchLocation)) {
        onButton = true;
        playButtonFeedback(settingsButton);
        if (!isGameDoneScheduled()) {
            beforeSettingsPanel();
            screenTable().openSettingsPanel(*this);
        }
    }
    if (isButtonHit(moreGamesButton, touchLocation)) {
        onButton = true;
        playButtonFeedback(moreGamesButton);
        BridgeClass::Show_MoreGames();
    }
    return onButton;
}

bool GameScreen::isPopupShown() const {
    return isSettingsOpen() || hasChildWithTag(kLevelCompleteTag);
}

bool GameScreen::isSettingsOpen() const {
    return hasChildWithTag(kSettingsPanelTag);
}

void GameScreen::scheduleGameDone() {
    // The second before the level complete screen reads what it and the praise before it need.
    screenTable().loadLevelCompleteAhead();
    PrepareGameEndSounds();
    scheduleOnce([this](float) { GameDone(); }, kLevelCompleteDelay, kGameDoneTimer);
}

bool GameScreen::isGameDoneScheduled() const {
    return isScheduled(kGameDoneTimer);
}

void GameScreen::resumeFrameFrom(const ScreenBase& previous) {
    if (previous.isScheduled(kGameDoneTimer)) scheduleGameDone();
    reopenGamePopups(*this, previous);
}

engine::Vec2 GameScreen::worldCentreOf(const engine::Node& node) {
    const engine::Rect box =
        node.getNodeToWorldTransform().apply(engine::Rect(engine::Vec2::ZERO, node.getContentSize()));
    return {box.getMidX(), box.getMidY()};
}

SceneFactory GameScreen::backTarget() const {
    const Activity* activity = findActivity(playedActivity());
    return menuScene(activity ? activity->menu : ActivityMenu::letters);
}

}  // namespace game
