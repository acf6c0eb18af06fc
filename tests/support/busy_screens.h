#pragma once

#include <array>
#include <string_view>

namespace game {

class GameHarness;

// The busiest moments of the game, each played to headless by touch as a child would.
enum class BusyScreen {
    MainMenuWithParticles,  // the main menu, its background particles in full flow
    CapitalMHalfTraced,     // the capital M with the first half of its dots taken, the hand moving
    MatchingWithFourLines,  // three pairs joined and a fourth line following the finger
    SequenceWithSmoke,      // the train driving in with smoke, horn and turning wheels
};

inline constexpr std::array kBusyScreens = {BusyScreen::MainMenuWithParticles, BusyScreen::CapitalMHalfTraced,
                                            BusyScreen::MatchingWithFourLines, BusyScreen::SequenceWithSmoke};

std::string_view nameOf(BusyScreen screen);

// Opens the screen in the game and plays it to its busy moment; false when it cannot.
bool playToBusiest(GameHarness& game, BusyScreen screen);

}  // namespace game
