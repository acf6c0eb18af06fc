#pragma once

#include <string>
#include <vector>

#include "app/screen.h"
#include "menus/tile_menu.h"

namespace game {

// The ABC activity menu: capital tracing, small tracing, letter matching and the letter
// sequence game. It tells the matching and sequence games their activity code through whichGame;
// the tracing screens set their own.
class AbcLevelScreen : public Screen<AbcLevelScreen, TileMenu> {
  public:
    AbcLevelScreen();
    // Its pictures, for a screen whose back key cuts to it to have them read ahead.
    static std::vector<std::string> picturesToShow();
};

}  // namespace game
