#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/sprite.h"

// Put a picture on a parent in one call. They do no scaling: the caller passes a position that it
// already converted with the design scaling (or local coordinates on a scaled board) and scales
// the returned sprite itself. The parent owns what is added; the caller keeps a plain pointer.
// A picture that cannot be loaded adds nothing and returns null (the engine logs the name).

// At (x, y), z-order 0, no tag.
engine::Sprite* createSprite(engine::Node* parent, std::string fileName, float x, float y);
// At position with the given tag and z-order (note the order: tag, then z-order).
engine::Sprite* createSprite(engine::Node* parent, std::string fileName, engine::Vec2 position, int tag,
                             int zOrder);
