#include "menus/tile_menu.h"

#include <algorithm>

#include "app/game_state.h"
#include "app/navigation.h"
#include "app/screen_table.h"
#include "bridge/bridge_class.h"
#include "menus/menu_support.h"
#include "toolkit/design_placement.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace game {

namespace {

// The tiles of a menu's activities, in their order. A tracing tile leaves whichGame alone (the
// tracing screen stores its own code); a board game's tile stores its code.
std::vector<MenuButton> activityTiles(ActivityMenu menu) {
    std::vector<const Activity*> rows;
    for (const Activity& activity : activities())
        if (activity.menu == menu) rows.push_back(&activity);
    std::ranges::sort(rows, {}, [](const Activity* row) { return row->tile.order; });
    std::vector<MenuButton> tiles;
    tiles.reserve(rows.size());
    for (const Activity* row : rows) {
        tiles.push_back(MenuButton{.picture = row->tile.picture,
                                   .x = row->tile.x,
                                   .y = row->tile.y,
                                   .exit = row->tile.entry == MenuEntry::cut ? MenuExit::Cut : MenuExit::Fade,
                                   .target = row->screen,
                                   .activityCode = row->kind == ActivityKind::board ? row->code : 0});
    }
    return tiles;
}

// A page's activity tiles, then its own buttons.
std::vector<MenuButton> entriesOf(const MenuPage& page) {
    std::vector<MenuButton> entries;
    if (page.activities) entries = activityTiles(*page.activities);
    entries.insert(entries.end(), page.buttons.begin(), page.buttons.end());
    return entries;
}

constexpr const char* kBackgroundPicture = "bg_level.png";
constexpr const char* kTitlePicture = "titile_select_game.png";

}  // namespace

std::vector<std::string> TileMenu::picturesOf(const MenuPage& page) {
    std::vector<std::string> pictures{kBackgroundPicture, kTitlePicture};
    for (const MenuButton& entry : entriesOf(page)) pictures.emplace_back(entry.picture);
    return pictures;
}

bool TileMenu::buildLayout() {
    placeAtDesignScale(this, kBackgroundPicture, 512, 384);
    placeAtDesignScale(this, kTitlePicture, 512, 741.5);
    entries = entriesOf(page);
    buttons.reserve(entries.size());
    for (const MenuButton& entry : entries) {
        buttons.push_back(placeAtDesignScale(this, entry.picture, entry.x, entry.y, entry.zOrder));
        if (entry.target) screenTable().loadAhead(entry.target, whichNumber);
    }
    return true;
}

bool TileMenu::onTouchBegan(const engine::Touch&) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (isButtonHit(buttons[i], touchLocation)) press(entries[i], buttons[i]);
    }
    return true;
}

void TileMenu::press(const MenuButton& entry, engine::Sprite* button) {
    if (entry.music) switchMusicTo(entry.music);
    playButtonFeedback(button);
    if (entry.activityCode != 0) whichGame = entry.activityCode;
    switch (entry.exit) {
        case MenuExit::Fade:
            fadeToScene(entry.target);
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
