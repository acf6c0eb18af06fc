#include "engine/render/damage_region.h"

#include <algorithm>
#include <cmath>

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

std::optional<PixelRect> quadPixelBounds(const Quad& quad, float pixelsPerPoint, int width, int height) {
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
