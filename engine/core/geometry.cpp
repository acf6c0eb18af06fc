/*
 * Computes unit vectors, the bounds of joined or mapped rectangles, and the inverses and rotations
 * of affine maps that node transforms are built from.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Vec2 Vec2::normalized() const {
    const float len = length();
    if (len == 0.0f) return *this;
    return {x / len, y / len};
}

Rect Rect::unionWithRect(const Rect& other) const {
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are mapped because a turn can make any of them the outermost; a box turned
    // by 45 degrees touches its bounds with each.
    const Vec2 corners[] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                            apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) return IDENTITY;
    const float inv = 1.0f / det;
    // Scaling by 2 and 4 with tx 10 has determinant 8, so the inverse scales by 0.5 and 0.25 and
    // has tx -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // Exact quarter turns keep axis-aligned boxes exact.
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    double cosine = std::cos(radians);
    double sine = std::sin(radians);
    // In floating point the cosine of 90 degrees comes out as a tiny non-zero number; rounding at
    // multiples of 90 makes it 0.
    if (std::fmod(degrees, 90.0f) == 0.0f) {
        cosine = std::round(cosine);
        sine = std::round(sine);
    }
    const auto cs = static_cast<float>(cosine);
    const auto sn = static_cast<float>(sine);
    return {cs, -sn, sn, cs, 0.0f, 0.0f};
}

}  // namespace engine
