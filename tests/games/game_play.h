#pragma once

#include <string>

#include "app/game_state.h"
#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "tests/support/game_harness.h"

namespace game {

// Opens a game screen for an activity code, as its activity menu does.
template <class Game>
Game* openGame(GameHarness& game, int activityCode) {
    whichGame = activityCode;
    return game.runScreen<Game>();
}

// The window pixel (top-left origin) of the point of a node that its position names, in its
// parent's space.
inline engine::Vec2 pixelAt(GameHarness& game, const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    return game.windowPixel(parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition());
}

// Puts a finger down on `from` and moves it to `to` in `frames` frames, without lifting it.
inline void carry(GameHarness& game, engine::Vec2 from, engine::Vec2 to, int frames = 10) {
    game.touchDown(from.x, from.y);
    for (int frame = 1; frame <= frames; ++frame) {
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        game.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
}

// How many effects of this file were played.
inline std::size_t plays(GameHarness& game, const std::string& file) {
    return game.trace().count("effect", {{"op", "play"}, {"file", file}});
}

// How many words of praise were played.
inline std::size_t praises(GameHarness& game) {
    return plays(game, "Excellent.mp3") + plays(game, "GOOD_JOB.mp3") + plays(game, "Well_Done.mp3") +
           plays(game, "very good.mp3");
}

}  // namespace game
