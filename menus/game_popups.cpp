/*
 * Carries an open popup, found by its tag, over to the rebuilt screen; the level complete screen
 * takes precedence over the settings panel.
 */
#include "menus/game_popups.h"

#include "app/popup_tags.h"
#include "menus/level_complite.h"
#include "menus/setting_screen.h"

namespace game {

void reopenGamePopups(engine::Node& rebuilt, const engine::Node& previous) {
    if (previous.getChildByTag(kLevelCompleteTag)) {
        LevelComplite::showOn(rebuilt);
    } else if (previous.getChildByTag(kSettingsPanelTag)) {
        SettingScreen::openOn(rebuilt);
    }
}

}  // namespace game
