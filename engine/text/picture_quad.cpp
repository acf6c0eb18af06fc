/*
 * Builds the quads that carry text pictures to the renderer. The rectangle form lists its corners
 * from bottom left, counterclockwise, and calls the corner form, which pairs corners and texture
 * coordinates by index, so both arrays must keep the same order.
 */
#include "engine/text/picture_quad.h"

#include "engine/core/node.h"

namespace engine {

Quad pictureQuad(const AffineTransform& nodeToWorld, const std::array<Vec2, 4>& corners, const Rect& uv,
                 Color4B colour) {
    // Texture rows run from the top, so the bottom corners take the rectangle's larger v.
    const std::array<Vec2, 4> texCoords = {Vec2(uv.getMinX(), uv.getMaxY()), Vec2(uv.getMaxX(), uv.getMaxY()),
                                           Vec2(uv.getMaxX(), uv.getMinY()),
                                           Vec2(uv.getMinX(), uv.getMinY())};
    Quad quad;
    // For a uv of (0, 0, 1, 1), corner 0 gets (0, 1) and corner 2 gets (1, 0).
    for (std::size_t i = 0; i < quad.size(); ++i)
        quad[i] = {nodeToWorld.apply(corners[i]), texCoords[i], colour};
    return quad;
}

Quad pictureQuad(const AffineTransform& nodeToWorld, const Rect& rect, const Rect& uv, Color4B colour) {
    return pictureQuad(nodeToWorld,
                       {Vec2(rect.getMinX(), rect.getMinY()), Vec2(rect.getMaxX(), rect.getMinY()),
                        Vec2(rect.getMaxX(), rect.getMaxY()), Vec2(rect.getMinX(), rect.getMaxY())},
                       uv, colour);
}

Color4B tintOf(const Node& node) {
    return Color4B(node.getColor(), node.getDisplayedOpacity());
}

}  // namespace engine
