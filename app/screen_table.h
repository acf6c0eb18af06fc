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
    // What the screen that `target` makes shows first, read ahead on a worker while the child looks
    // at the screen whose button opens it, so that the tap's frame finds the pictures ready: the
    // tracing screens, whose pictures are most of a build (the menus and games read few, and stay
    // cached), and the menus that a cut leads to: the main menu with its privacy notice after the
    // splash, an activity menu at a game's back key; nothing for other screens. `glyph` is the
    // whichNumber the target will be opened with.
    void (*loadAhead)(SceneFactory target, int glyph);
    // The level complete screen's pictures for the game being played, read ahead in the pause
    // between the game's end and the screen.
    void (*loadLevelCompleteAhead)();
};

const ScreenTable& screenTable();

}  // namespace game
