#pragma once

namespace engine {
class Node;
}

namespace game {

// A game screen built again for a new window size shows what lay on the screen it replaces: the
// level complete screen of a finished game (its jingle and words play again) or the settings
// panel.
void reopenGamePopups(engine::Node& rebuilt, const engine::Node& previous);

}  // namespace game
