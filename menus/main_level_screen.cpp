/*
 * Defines the menu purely as constant data: a button table goes into a page description, and the
 * constructor passes that page to its Screen base, so there is no touch or layout handling here.
 */
#include "menus/main_level_screen.h"

#include <array>

#include "app/corner_buttons.h"
#include "menus/abc_level_screen.h"
#include "menus/main_screen.h"
#include "menus/number_level_screen.h"

namespace game {

namespace {

// The home entry names no music track: MainScreen::buildLayout starts its own when that scene is
// built.
constexpr std::array kButtons{
    MenuButton{.picture = "learn_ABC.png",
               .x = 288.5,
               .y = 383.5,
               .exit = MenuExit::Fade,
               .target = &AbcLevelScreen::createScene,
               .music = "alphabet_bg.mp3"},
    MenuButton{.picture = "learn_123.png",
               .x = 736.5,
               .y = 383.5,
               .exit = MenuExit::Fade,
               .target = &NumberLevelScreen::createScene,
               .music = "number_bg.mp3"},
    MenuButton{.picture = "btn_home.png",
               .x = kTopLeftCornerX,
               .y = kTopLeftCornerY,
               .exit = MenuExit::Fade,
               .target = &MainScreen::createScene},
    kMoreGamesCornerButton,
};

constexpr MenuPage kPage{
    .analyticsName = "MainLevelScreen", .backTarget = &MainScreen::createScene, .buttons = kButtons};

}  // namespace

MainLevelScreen::MainLevelScreen() : Screen(kPage) {}

}  // namespace game
