#pragma once

#include <span>

#include "app/activities.h"
#include "app/screen.h"

namespace engine {
class Node;
}

namespace game {

// How the screens find each other without knowing each other's headers: the activity table and
// the screens every part of the game may lead to. Filled in by the one file that sees every screen
// (wiring/screen_table.cpp); reached by a call, so that nothing depends on static registration.
struct ScreenTable {
    std::span<const Activity, kActivityCount> activities;  // entry code - 1
    SceneFactory mainMenu;                                 // MainScreen
    SceneFactory categoryMenu;  // MainLevelScreen: the choice between letters and numbers
    SceneFactory letterMenu;    // AbcLevelScreen
    SceneFactory numberMenu;    // NumberLevelScreen
    SceneFactory grownUpGate;   // GrownUpGate: the question before the grown-ups' page
    // The settings panel on a screen (tag 5000); null when it cannot be built.
    engine::Node* (*openSettingsPanel)(engine::Node& screen);
    // The level complete screen on a finished game screen (tag 6000); null when it cannot be built.
    engine::Node* (*showLevelComplete)(engine::Node& gameScreen);
};

const ScreenTable& screenTable();

}  // namespace game
