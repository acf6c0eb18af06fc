/*
 * Describes the ABC menu as constant data and leaves building and touches to the shared tile menu.
 */
#include "menus/abc_level_screen.h"

#include <array>

#include "app/corner_buttons.h"
#include "menus/main_level_screen.h"

namespace game {

namespace {

// Its activities' tiles (from the activity table) come first.
constexpr std::array kButtons{
    MenuButton{.picture = "btn_back.png",
               .x = kTopLeftCornerX,
               .y = kTopLeftCornerY,
               .exit = MenuExit::Fade,
               .target = &MainLevelScreen::createScene},
    kMoreGamesCornerButton,
};

// The buttons are referred to, not listed again, so kButtons must outlive the page, as a constant
// at namespace scope does.
constexpr MenuPage kPage{.analyticsName = "AbcLevelScreen",
                         .backTarget = &MainLevelScreen::createScene,
                         .buttons = kButtons,
                         .activities = ActivityMenu::letters};

}  // namespace

AbcLevelScreen::AbcLevelScreen() : Screen(kPage) {}

std::vector<std::string> AbcLevelScreen::picturesToShow() {
    // Read from the constructor's page, without building a screen.
    return picturesOf(kPage);
}

}  // namespace game
