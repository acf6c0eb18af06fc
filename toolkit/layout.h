#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/sprite.h"
#include "engine/text/bitmap_font_label.h"

namespace game {

// Put a picture on a parent in one call. They do no scaling: the caller passes a position that it
// already converted with the design scaling (or local coordinates on a scaled board) and scales
// the returned sprite itself. The parent owns what is added; the caller keeps a plain pointer.
// A picture that cannot be loaded adds nothing and returns null (the engine logs the name).

// At (x, y), z-order 0, no tag.
engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, float x, float y);
// At position with the given tag and z-order (note the order: tag, then z-order).
engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, engine::Vec2 position,
                             int tag, int zOrder);

// Whether the button's bounding box (in its parent's space) holds the point; a button whose
// picture was missing is never hit.
bool isButtonHit(const engine::Node* button, engine::Vec2 point);

// A left-aligned bitmap-font label (no line-width limit) at (x, y) with the given font size and
// tag, added at z-order 1, above the pictures beside it; null when the font cannot be loaded.
engine::BitmapFontLabel* createLabelWithBMFont(engine::Node* parent, const std::string& text,
                                               const std::string& fontFile, float x, float y, float fontSize,
                                               int tag);

}  // namespace game
