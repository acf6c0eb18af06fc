#include "engine/render/damage_region.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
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
    // Rectangles may overlap: copying or presenting a pixel twice shows the same. One inside
    // another adds nothing.
    if (std::any_of(rects.begin(), rects.end(), [&](const PixelRect& mine) { return contains(mine, rect); }))
        return;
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
    // Room for what a frame's damage takes, made once: a steady frame allocates nothing.
    constexpr std::size_t kRoom = 256;
    const std::size_t room = std::max(kRoom, rects.size());
    edges.reserve(2 * room);
    runs.reserve(room);
    pieces.reserve(4 * room);
    // Bands between the rectangles' top and bottom edges; in each, the runs of the rectangles
    // that cross it, merged. A band whose runs are those of the band above widens its pieces.
    edges.clear();
    for (const PixelRect& rect : rects) {
        edges.push_back(rect.y);
        edges.push_back(rect.y + rect.height);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::size_t above = 0;  // the first piece of the band above
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band], bottom = edges[band + 1];
        runs.clear();
        for (const PixelRect& rect : rects)
            if (rect.y <= top && bottom <= rect.y + rect.height)
                runs.emplace_back(rect.x, rect.x + rect.width);
        std::sort(runs.begin(), runs.end());
        std::size_t merged = 0;
        for (const auto& run : runs) {
            if (merged > 0 && run.first <= runs[merged - 1].second)
                runs[merged - 1].second = std::max(runs[merged - 1].second, run.second);
            else
                runs[merged++] = run;
        }
        runs.resize(merged);
        const std::size_t piecesAbove = pieces.size() - above;
        const bool continues =
            piecesAbove == runs.size() && piecesAbove > 0 && pieces[above].y + pieces[above].height == top &&
            std::equal(runs.begin(), runs.end(), pieces.begin() + static_cast<std::ptrdiff_t>(above),
                       [](const std::pair<int, int>& run, const PixelRect& piece) {
                           return piece.x == run.first && piece.x + piece.width == run.second;
                       });
        if (continues) {
            for (std::size_t i = above; i < pieces.size(); ++i) pieces[i].height += bottom - top;
            continue;
        }
        above = pieces.size();
        for (const auto& [left, right] : runs) pieces.push_back({left, top, right - left, bottom - top});
    }
}

bool DamageRegion::touches(const PixelRect& rect) const {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const PixelRect& mine) { return overlap(mine, rect); });
}

}  // namespace engine
