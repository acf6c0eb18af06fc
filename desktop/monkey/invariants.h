#pragma once

#include <optional>
#include <string>

namespace engine {
class Director;
}

namespace desktop {

// What must hold between any two moments of play, whatever the child did:
// - a scene runs, and it (and, during a fade, the scene going out) holds exactly one child, a
//   screen;
// - the screen shows at most one popup (a child under the tag of the settings panel, the level
//   complete screen or the first-run notice) and at most one exit prompt;
// - whichGame is an activity code 1 to 7, and the one of the game screen that runs;
// - whichNumber is 1 to 26, and within the glyphs of the tracing screen that reads it;
// - every action and timer belongs to a running node of a scene the director holds (running,
//   fading out or waiting to take over): none is left on a node that was taken out of the tree.
// The first rule that is broken, described in a sentence; nothing when all hold.
std::optional<std::string> findBrokenInvariant(engine::Director& director);

}  // namespace desktop
