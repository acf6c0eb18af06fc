#include "engine/render/stored_quad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/texture.h"

namespace engine {

namespace {

struct Point {
    double x;
    double y;
};

Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

}  // namespace

std::optional<Quad> quadOnStoredPixels(const Quad& quad, const Texture& texture) {
    const PixelRect& stored = texture.getStoredRect();
    const double wide = texture.getPixelsWide();
    const double high = texture.getPixelsHigh();
    if (stored.width <= 0 || stored.height <= 0) return std::nullopt;

    // Everything in double and in picture pixels: an edge of the stored part that falls on a
    // whole screen pixel must come out as exactly that pixel once rounded back to float.
    std::array<Point, 4> texel{};
    for (std::size_t i = 0; i < 4; ++i) texel[i] = {quad[i].texCoord.x * wide, quad[i].texCoord.y * high};
    const Point alongFirst = texel[1] - texel[0];
    const Point alongSide = texel[3] - texel[0];
    const double determinant = alongFirst.x * alongSide.y - alongFirst.y * alongSide.x;
    if (determinant == 0.0) return std::nullopt;

    const double left = stored.x;
    const double right = stored.x + stored.width;
    const double top = stored.y;
    const double bottom = stored.y + stored.height;
    const auto [minU, maxU] = std::minmax({texel[0].x, texel[1].x, texel[2].x, texel[3].x});
    const auto [minV, maxV] = std::minmax({texel[0].y, texel[1].y, texel[2].y, texel[3].y});
    if (maxU <= left || minU >= right || maxV <= top || minV >= bottom) return std::nullopt;

    const Point origin{quad[0].position.x, quad[0].position.y};
    const Point edgeFirst = Point{quad[1].position.x, quad[1].position.y} - origin;
    const Point edgeSide = Point{quad[3].position.x, quad[3].position.y} - origin;
    Quad part = quad;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each corner moves to the nearest texel of the stored part; where it lands in the quad
        // (s along the first edge, t along the side) gives its new position.
        const Point kept{std::clamp(texel[i].x, left, right), std::clamp(texel[i].y, top, bottom)};
        const Point offset = kept - texel[0];
        const double s = (offset.x * alongSide.y - offset.y * alongSide.x) / determinant;
        const double t = (alongFirst.x * offset.y - alongFirst.y * offset.x) / determinant;
        part[i].position = Vec2(static_cast<float>(origin.x + s * edgeFirst.x + t * edgeSide.x),
                                static_cast<float>(origin.y + s * edgeFirst.y + t * edgeSide.y));
        part[i].texCoord = Vec2(static_cast<float>((kept.x - left) / stored.width),
                                static_cast<float>((kept.y - top) / stored.height));
    }
    return part;
}

}  // namespace engine
