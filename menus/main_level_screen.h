#pragma once

#include "app/screen.h"
#include "menus/tile_menu.h"

namespace game {

// The category menu: letters ("ABC") or numbers ("123"). The choice also switches the
// background music to the letter or number track. Home and the back key lead to the main menu.
class MainLevelScreen : public Screen<MainLevelScreen, TileMenu> {
  public:
    MainLevelScreen();
};

}  // namespace game
