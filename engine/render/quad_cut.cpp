/*
 * Measures quads, finds points within them and trims those that reach far beyond the target.
 * cutToTarget first settles the cases that need no cutting, then turns the target's corners,
 * margin included, into the quad's own s and t. The range these span, held to 0 to 1, names the
 * part to keep, and pointOfQuad works out its four new corners.
 */
#include "engine/render/quad_cut.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace engine {

CornerBounds cornerBounds(const SDL_Vertex (&corners)[4]) {
    const auto [left, right] = std::minmax(
        {corners[0].position.x, corners[1].position.x, corners[2].position.x, corners[3].position.x});
    const auto [top, bottom] = std::minmax(
        {corners[0].position.y, corners[1].position.y, corners[2].position.y, corners[3].position.y});
    return {left, right, top, bottom};
}

SDL_Vertex pointOfQuad(const SDL_Vertex (&corners)[4], double s, double t) {
    // Double precision keeps a point that falls on a whole pixel exactly on it.
    const auto mix = [](double a, double b, double k) { return a + (b - a) * k; };
    const auto across = [&](auto value) {
        // Goes along the bottom edge and the top edge by s, then from one to the other by t.
        // Corner 3 comes before corner 2 because the corners run around the quad.
        return mix(mix(value(corners[0]), value(corners[1]), s), mix(value(corners[3]), value(corners[2]), s),
                   t);
    };
    SDL_Vertex out;
    out.position.x = static_cast<float>(across([](const SDL_Vertex& v) { return double{v.position.x}; }));
    out.position.y = static_cast<float>(across([](const SDL_Vertex& v) { return double{v.position.y}; }));
    out.tex_coord.x = static_cast<float>(across([](const SDL_Vertex& v) { return double{v.tex_coord.x}; }));
    out.tex_coord.y = static_cast<float>(across([](const SDL_Vertex& v) { return double{v.tex_coord.y}; }));
    const auto channel = [&](Uint8 SDL_Color::*c) {
        return static_cast<Uint8>(
            std::lround(across([c](const SDL_Vertex& v) { return static_cast<double>(v.color.*c); })));
    };
    out.color = {channel(&SDL_Color::r), channel(&SDL_Color::g), channel(&SDL_Color::b),
                 channel(&SDL_Color::a)};
    return out;
}

QuadOnTarget cutToTarget(SDL_Vertex (&corners)[4], int width, int height, float margin) {
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    double minY = minX, maxY = -minX;
    for (const SDL_Vertex& corner : corners) {
        const double x = corner.position.x, y = corner.position.y;
        // One corner that is not finite drops the whole quad, as no range could be worked out from
        // it.
        if (!std::isfinite(x) || !std::isfinite(y)) return QuadOnTarget::Nothing;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const double left = -double{margin}, top = -double{margin};
    const double right = width + double{margin}, bottom = height + double{margin};
    // Tested before the next line, so a quad lying wholly in the margin is still reported as Whole
    // although it is off the target.
    if (minX >= left && maxX <= right && minY >= top && maxY <= bottom) return QuadOnTarget::Whole;
    if (maxX < 0 || minX > width || maxY < 0 || minY > height) return QuadOnTarget::Nothing;

    const SDL_FPoint &a = corners[0].position, &b = corners[1].position, &c = corners[2].position,
                     &d = corners[3].position;
    const double ux = double{b.x} - a.x, uy = double{b.y} - a.y;
    const double vx = double{d.x} - a.x, vy = double{d.y} - a.y;
    const double span = std::abs(ux) + std::abs(uy) + std::abs(vx) + std::abs(vy);
    // Float corners far out are a few pixels off a true parallelogram.
    const double slack = 1e-6 * span + 0.5;
    // In a parallelogram the third corner is the second moved along the side from first to fourth.
    if (std::abs(double{c.x} - (b.x + vx)) > slack || std::abs(double{c.y} - (b.y + vy)) > slack)
        return QuadOnTarget::Uncut;
    const double determinant = ux * vy - uy * vx;
    // Measured against the square of the edges' span, so the test means the same at any size; it
    // also keeps the divisions below from blowing up.
    if (!(std::abs(determinant) > 1e-12 * span * span)) return QuadOnTarget::Nothing;  // no area

    // These starting values make a miss come out empty: if every s is above 1, sMin stays 1 and
    // sMax is cut to 1, so nothing is left.
    double sMin = 1.0, sMax = 0.0, tMin = 1.0, tMax = 0.0;
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
        const double dx = x - a.x, dy = y - a.y;
        // Solves (dx, dy) = s * u + t * v. For a flat quad from x = -1000 to 2000, on a target 800
        // wide with no margin, s runs from 1000 / 3000 to 1800 / 3000, so about 0.33 to 0.6 is
        // kept.
        const double s = (dx * vy - dy * vx) / determinant;
        const double t = (ux * dy - uy * dx) / determinant;
        sMin = std::min(sMin, s);
        sMax = std::max(sMax, s);
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
    }
    sMin = std::max(sMin, 0.0);
    sMax = std::min(sMax, 1.0);
    tMin = std::max(tMin, 0.0);
    tMax = std::min(tMax, 1.0);
    if (sMin >= sMax || tMin >= tMax) return QuadOnTarget::Nothing;
    // All four points are found before any is stored, since each is mixed from the old corners.
    // For a turned quad the part kept may still reach past the margin, because it is a box in s
    // and t.
    const SDL_Vertex part[4] = {pointOfQuad(corners, sMin, tMin), pointOfQuad(corners, sMax, tMin),
                                pointOfQuad(corners, sMax, tMax), pointOfQuad(corners, sMin, tMax)};
    std::copy(std::begin(part), std::end(part), std::begin(corners));
    return QuadOnTarget::Cut;
}

}  // namespace engine
