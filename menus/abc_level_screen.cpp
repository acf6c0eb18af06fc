#include "menus/abc_level_screen.h"

#include <array>

#include "app/corner_buttons.h"
#include "app/game_state.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "menus/main_level_screen.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"

namespace game {

namespace {

constexpr std::array kButtons{
    MenuButton{.picture = "ABC_Tracing2.png",
               .x = 281,
               .y = 529.5,
               .exit = MenuExit::Fade,
               .target = &AbcdCapital::createScene},
    MenuButton{.picture = "abc_tracing3.png",
               .x = 743,
               .y = 529.5,
               .exit = MenuExit::Fade,
               .target = &AbcdSmall::createScene},
    MenuButton{.picture = "abc_matching1.png",
               .x = 281,
               .y = 238,
               .exit = MenuExit::Fade,
               .target = &MatchingView::createScene,
               .activityCode = kMatchingLetters},
    MenuButton{.picture = "abc_sequence.png",
               .x = 743,
               .y = 238,
               .exit = MenuExit::Fade,
               .target = &SequenceGame::createScene,
               .activityCode = kSequenceLetters},
    MenuButton{.picture = "btn_back.png",
               .x = kTopLeftCornerX,
               .y = kTopLeftCornerY,
               .exit = MenuExit::Fade,
               .target = &MainLevelScreen::createScene},
    kMoreGamesCornerButton,
};

constexpr MenuPage kPage{
    .analyticsName = "AbcLevelScreen", .backTarget = &MainLevelScreen::createScene, .buttons = kButtons};

}  // namespace

AbcLevelScreen::AbcLevelScreen() : Screen(kPage) {}

}  // namespace game
