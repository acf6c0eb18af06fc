#pragma once

#include <string>

#include "engine/core/sprite.h"

namespace game {

// Pictures placed by the design frame: the position converted by the design scaling, the picture
// scaled with it. Tag 0; null (and the engine's log line) when the picture cannot be loaded.

// At design point (x, y), at design scale.
engine::Sprite* placeAtDesignScale(engine::Node* parent, const std::string& picture, double x, double y,
                                   int zOrder = 0);
// A full-window picture at design point (x, y), z-order 0, with the stretch scale.
engine::Sprite* placeStretched(engine::Node* parent, const std::string& picture, double x, double y);

}  // namespace game
