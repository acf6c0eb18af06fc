#pragma once

#include <array>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/render_command.h"

namespace engine {

class Node;

// A quad for the renderer: the corners (node space, in the order bottom-left, bottom-right,
// top-right, top-left) mapped into the world, showing `uv` of the texture (0 to 1, origin at the
// picture's top left), tinted by colour.
Quad pictureQuad(const AffineTransform& nodeToWorld, const std::array<Vec2, 4>& corners, const Rect& uv,
                 Color4B colour);

// The same for an axis-aligned rectangle of node space.
Quad pictureQuad(const AffineTransform& nodeToWorld, const Rect& rect, const Rect& uv, Color4B colour);

// The node's colour with its displayed opacity: what its pictures are tinted with.
Color4B tintOf(const Node& node);

}  // namespace engine
