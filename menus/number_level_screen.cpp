/*
 * Describes the number activity menu as constant data, which the constructor hands to the Screen
 * base. Each button entry pairs a picture and a position with the scene it opens and the way the
 * menu leaves. The matching and sequence entries also carry an activity code.
 */
#include "menus/number_level_screen.h"

#include <array>

#include "app/corner_buttons.h"
#include "app/game_state.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "menus/main_level_screen.h"
#include "tracing/number_traceing.h"

namespace game {

namespace {

// The lower row sits half a unit lower than on the ABC menu.
constexpr std::array kButtons{
    MenuButton{.picture = "123_Tracing.png",
               .x = 519,
               .y = 529.5,
               .exit = MenuExit::Cut,
               .target = &numberTraceing::createScene},
    MenuButton{.picture = "123_matching.png",
               .x = 281,
               .y = 237.5,
               .exit = MenuExit::Fade,
               .target = &MatchingView::createScene,
               .activityCode = kMatchingNumbers},
    MenuButton{.picture = "123_sequence.png",
               .x = 743,
               .y = 237.5,
               .exit = MenuExit::Fade,
               .target = &SequenceGame::createScene,
               .activityCode = kSequenceNumbers},
    MenuButton{.picture = "btn_back.png",
               .x = kTopLeftCornerX,
               .y = kTopLeftCornerY,
               .exit = MenuExit::Fade,
               .target = &MainLevelScreen::createScene},
    kMoreGamesCornerButton,
};

// The back key's target is set apart from the btn_back.png entry's; change both together to keep
// them leading to the same scene.
constexpr MenuPage kPage{
    .analyticsName = "NumberLevelScreen", .backTarget = &MainLevelScreen::createScene, .buttons = kButtons};

}  // namespace

NumberLevelScreen::NumberLevelScreen() : Screen(kPage) {}

}  // namespace game
