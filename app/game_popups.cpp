#include "app/game_popups.h"

#include "app/popup_tags.h"
#include "app/screen_table.h"

namespace game {

void reopenGamePopups(engine::Node& rebuilt, const engine::Node& previous) {
    if (previous.getChildByTag(kLevelCompleteTag)) {
        screenTable().showLevelComplete(rebuilt);
    } else if (previous.getChildByTag(kSettingsPanelTag)) {
        screenTable().openSettingsPanel(rebuilt);
    }
}

}  // namespace game
