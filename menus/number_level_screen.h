#pragma once

#include <string>
#include <vector>

#include "app/screen.h"
#include "menus/tile_menu.h"

namespace game {

// The 123 activity menu: number tracing (opened at once, without a fade), number matching and the
// number sequence game. It tells the matching and sequence games their activity code through
// whichGame; number tracing sets its own.
class NumberLevelScreen : public Screen<NumberLevelScreen, TileMenu> {
  public:
    NumberLevelScreen();
    // Its pictures, for a screen whose back key cuts to it to have them read ahead.
    static std::vector<std::string> picturesToShow();
};

}  // namespace game
