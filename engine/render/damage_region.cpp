#include "engine/render/damage_region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

PixelRect boundsOfBoth(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::optional<PlaneBox> outlineBox(const std::array<MappedCorner, 4>& corners,
                                   const ContentOutline& outline) {
    constexpr std::array<std::array<std::size_t, 3>, 4> kTriangles{
        {{0, 1, 2}, {0, 2, 3}, {0, 1, 3}, {1, 2, 3}}};
    PlaneBox box{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const auto& [i, j, k] : kTriangles) {
        const MappedCorner &a = corners[i], &b = corners[j], &c = corners[k];
        // The triangle's map from the picture to the plane: x = a.x + xu (u - a.u) + xv (v - a.v),
        // and y alike.
        const double du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
        const double determinant = du1 * dv2 - du2 * dv1;
        if (!(std::abs(determinant) > 0)) return std::nullopt;
        const double xu = ((b.x - a.x) * dv2 - (c.x - a.x) * dv1) / determinant;
        const double xv = ((c.x - a.x) * du1 - (b.x - a.x) * du2) / determinant;
        const double yu = ((b.y - a.y) * dv2 - (c.y - a.y) * dv1) / determinant;
        const double yv = ((c.y - a.y) * du1 - (b.y - a.y) * du2) / determinant;
        for (int n = 0; n < outline.count; ++n) {
            const auto& [u, v] = outline.corners[static_cast<std::size_t>(n)];
            const double x = a.x + xu * (u - a.u) + xv * (v - a.v);
            const double y = a.y + yu * (u - a.u) + yv * (v - a.v);
            box = {std::min(box.minX, x), std::max(box.maxX, x), std::min(box.minY, y),
                   std::max(box.maxY, y)};
        }
    }
    if (!std::isfinite(box.minX) || !std::isfinite(box.maxX) || !std::isfinite(box.minY) ||
        !std::isfinite(box.maxY))
        return std::nullopt;
    return box;
}

std::optional<PixelRect> quadPixelBounds(const Quad& quad, float pixelsPerPoint, int width, int height,
                                         const ContentOutline* outline) {
    double minX = quad[0].position.x;
    double maxX = minX;
    double minY = quad[0].position.y;
    double maxY = minY;
    for (const QuadVertex& corner : quad) {
        minX = std::min(minX, double{corner.position.x});
        maxX = std::max(maxX, double{corner.position.x});
        minY = std::min(minY, double{corner.position.y});
        maxY = std::max(maxY, double{corner.position.y});
    }
    // A corner that is no number may draw anywhere.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return PixelRect{0, 0, width, height};
    if (outline) {
        std::array<MappedCorner, 4> corners{};
        for (std::size_t i = 0; i < 4; ++i)
            corners[i] = {quad[i].position.x, quad[i].position.y, quad[i].texCoord.x, quad[i].texCoord.y};
        if (const std::optional<PlaneBox> box = outlineBox(corners, *outline)) {
            minX = std::max(minX, box->minX);
            maxX = std::min(maxX, box->maxX);
            minY = std::max(minY, box->minY);
            maxY = std::min(maxY, box->maxY);
            if (minX > maxX || minY > maxY) return std::nullopt;
        }
    }
    // GL points to SDL pixels, y flipped, as the renderer turns them; the pixel around for what
    // SDL's rounding and the renderer's small moves of corners may reach.
    const double x0 = std::max(0.0, std::floor(minX * pixelsPerPoint) - 1.0);
    const double x1 = std::min(double(width), std::ceil(maxX * pixelsPerPoint) + 1.0);
    const double y0 = std::max(0.0, std::floor(height - maxY * pixelsPerPoint) - 1.0);
    const double y1 = std::min(double(height), std::ceil(height - minY * pixelsPerPoint) + 1.0);
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    return PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                     static_cast<int>(y1 - y0)};
}

void DamageRegion::add(PixelRect rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    rects.reserve(kRoom);
    // Rectangles may overlap: copying or presenting a pixel twice shows the same. One inside
    // another adds nothing. Two whose bounds hold no more pixels than the two of them (a picture
    // where it was and where it is, a frame apart) become those bounds: a pixel more or less
    // drawn again costs less than drawing and sending each of them apart.
    if (std::any_of(rects.begin(), rects.end(), [&](const PixelRect& mine) { return contains(mine, rect); }))
        return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto mine = rects.begin(); mine != rects.end(); ++mine) {
            const PixelRect both = boundsOfBoth(*mine, rect);
            if (both.area() > mine->area() + rect.area()) continue;
            summedArea -= mine->area();
            rects.erase(mine);
            rect = both;
            merged = true;
            break;
        }
    }
    std::erase_if(rects, [&](const PixelRect& mine) {
        if (!contains(rect, mine)) return false;
        summedArea -= mine.area();
        return true;
    });
    rects.push_back(rect);
    summedArea += rect.area();
}

void DamageRegion::splitApart(std::vector<PixelRect>& pieces) {
    pieces.clear();
    pieces.reserve(std::max(kRoom, 4 * rects.size()));
    fragments.reserve(kRoom);
    cut.reserve(kRoom);
    // Each rectangle in turn, less the pieces before it: what is left of it is a few rectangles
    // (above, below, left and right of each piece it overlaps). Only overlapping rectangles are
    // cut, so pieces are mostly the rectangles themselves.
    for (const PixelRect& rect : rects) {
        fragments.assign(1, rect);
        for (const PixelRect& piece : pieces) {
            cut.clear();
            for (const PixelRect& f : fragments) {
                if (!f.overlaps(piece)) {
                    cut.push_back(f);
                    continue;
                }
                const int top = std::max(f.y, piece.y),
                          bottom = std::min(f.y + f.height, piece.y + piece.height);
                if (f.y < top) cut.push_back({f.x, f.y, f.width, top - f.y});
                if (bottom < f.y + f.height) cut.push_back({f.x, bottom, f.width, f.y + f.height - bottom});
                if (f.x < piece.x) cut.push_back({f.x, top, piece.x - f.x, bottom - top});
                if (piece.x + piece.width < f.x + f.width)
                    cut.push_back(
                        {piece.x + piece.width, top, f.x + f.width - piece.x - piece.width, bottom - top});
            }
            fragments.swap(cut);
            if (fragments.empty()) break;
        }
        pieces.insert(pieces.end(), fragments.begin(), fragments.end());
    }
}

bool DamageRegion::touches(const PixelRect& rect) const {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const PixelRect& mine) { return mine.overlaps(rect); });
}

}  // namespace engine
