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
//   fading out or waiting to take over): none is left on a node that was taken out of the tree;
// - one tap changes the screen (and with it the glyph) at most once: no screen is built and then
//   dropped for another one asked for in the same frame;
// - on the train, while no change of scene is under way, a carried picture lies under its own
//   finger, and a picture not carried is on its way home or rests at home at its size;
// - on the matching board, likewise, every line starts at its picture and ends at its own
//   finger, or is joined and ends on its partner.
// The first rule that is broken, described in a sentence; nothing when all hold.
std::optional<std::string> findBrokenInvariant(engine::Director& director);

}  // namespace desktop
