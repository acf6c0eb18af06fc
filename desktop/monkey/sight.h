#pragma once

#include <string>
#include <vector>

#include "desktop/script.h"

namespace engine {
class Director;
}

namespace desktop {

// What the monkey sees of the running game before it picks its next move. Points are window
// pixels with the origin at the top left, as scripts give them.
struct Sight {
    std::string screen;  // the class of the running screen; empty when there is none
    float width = 0.0f;  // the window
    float height = 0.0f;
    bool fading = false;      // a change of scene is under way: touches are not heard
    bool popupShown = false;  // a popup (settings, level complete, first-run notice) lies on the screen
    // Centres of the pictures a child would press: on a popup when one is shown, then the rest.
    std::vector<WindowPoint> popupTargets;
    std::vector<WindowPoint> targets;
    // Finger paths that play the game on: the dots of the stroke due next on a tracing screen,
    // a picture to its partner on the matching board, the missing picture to its wagon.
    std::vector<std::vector<WindowPoint>> plays;
    // The keys that answer the grown-ups' gate, in order: the monkey reads the question as a
    // grown-up would.
    std::vector<WindowPoint> answer;
    // Pictures that open only to a finger resting on them (the main menu's padlock).
    std::vector<WindowPoint> holds;
};

Sight look(engine::Director& director);

}  // namespace desktop
