#include "menus/tile_menu.h"

#include "app/design_placement.h"
#include "app/game_state.h"
#include "app/navigation.h"
#include "bridge/bridge_class.h"
#include "menus/load_ahead.h"
#include "menus/menu_support.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace game {

bool TileMenu::buildLayout() {
    placeAtDesignScale(this, "bg_level.png", 512, 384);
    placeAtDesignScale(this, "titile_select_game.png", 512, 741.5);
    buttons.reserve(page.buttons.size());
    for (const MenuButton& entry : page.buttons) {
        buttons.push_back(placeAtDesignScale(this, entry.picture, entry.x, entry.y, entry.zOrder));
        if (entry.target) loadAheadFor(entry.target, whichNumber);
    }
    return true;
}

bool TileMenu::onTouchBegan(const engine::Touch&) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (isButtonHit(buttons[i], touchLocation)) press(page.buttons[i], buttons[i]);
    }
    return true;
}

void TileMenu::press(const MenuButton& entry, engine::Sprite* button) {
    if (entry.music) switchMusicTo(entry.music);
    playButtonFeedback(button);
    if (entry.activityCode != 0) whichGame = entry.activityCode;
    switch (entry.exit) {
        case MenuExit::Fade:
            fadeToScene(entry.target());
            break;
        case MenuExit::Cut:
            showScene(entry.target());
            break;
        case MenuExit::MoreGames:
            BridgeClass::Show_MoreGames();
            break;
    }
}

}  // namespace game
