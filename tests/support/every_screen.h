#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace game {

// A play of every screen of the game, in the order a child meets them: the splash screen, the
// menus, every capital letter, small letter and number with its picker, the level complete
// screen, the matching and sequence games on letters and numbers, the grown-ups' gate and page, and the
// main menu again.
struct ScreenVisit {
    std::string name;                                      // "AbcdCapital 13"
    std::function<std::unique_ptr<engine::Scene>()> make;  // sets the shared state it needs
};

std::vector<ScreenVisit> everyScreen();
// The same play as a child would go through the pickers: back to the letter or number picker
// before each glyph, as its level button leads there.
std::vector<ScreenVisit> everyScreenThroughThePickers();

}  // namespace game
