/*
 * Moves a node along a curve through fixed control points. positionAt turns progress into a
 * segment and a local time, and needs only the points and the tension, so it can be asked without
 * a running action. update adds what other code has moved the node by since the last update, a
 * record that startWithTarget must reset first.
 */
#include "engine/actions/cardinal_spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/trace/log.h"

namespace engine {

std::unique_ptr<CardinalSplineTo> CardinalSplineTo::create(float duration, std::vector<Vec2> points,
                                                           float tension) {
    if (points.empty()) {
        log("cardinal spline: refused a path without points");
        return nullptr;
    }
    std::unique_ptr<CardinalSplineTo> spline(new CardinalSplineTo());
    if (!spline->initWithDuration(duration)) return nullptr;
    spline->points = std::move(points);
    spline->tension = tension;
    return spline;
}

std::unique_ptr<Action> CardinalSplineTo::clone() const {
    return create(getDuration(), points, tension);
}

std::unique_ptr<Action> CardinalSplineTo::reverse() const {
    std::vector<Vec2> backwards(points.rbegin(), points.rend());
    return create(getDuration(), std::move(backwards), tension);
}

void CardinalSplineTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    // The starting position is no offset: wherever the node stood, the first update puts it on the
    // path.
    accumulatedDiff = Vec2::ZERO;
    previous = node->getPosition();
}

Vec2 CardinalSplineTo::positionAt(float t) const {
    const std::size_t count = points.size();
    if (count == 1) return points.front();
    const std::size_t segments = count - 1;
    // Equal time per segment: segment i runs over [i / segments, (i + 1) / segments].
    std::size_t index = segments - 1;
    float u = 1.0f;
    // With 4 points there are 3 segments: t = 0.5 scales to 1.5, so index is 1 and u is 0.5. From
    // t = 1 on, index stays 2 and u 1, which gives the last point.
    if (t < 1.0f) {
        const float scaled = t * static_cast<float>(segments);
        const float whole = std::floor(scaled);
        index = static_cast<std::size_t>(std::clamp(whole, 0.0f, static_cast<float>(segments - 1)));
        u = scaled - static_cast<float>(index);
    }
    // index is at most count - 2, so index + 1 is a valid point. In the first segment p0 equals
    // p1, in the last p3 equals p2.
    const Vec2 p0 = points[index == 0 ? 0 : index - 1];
    const Vec2 p1 = points[index];
    const Vec2 p2 = points[index + 1];
    const Vec2 p3 = points[std::min(index + 2, count - 1)];

    const float u2 = u * u;
    const float u3 = u2 * u;
    Vec2 position = p1 * (2.0f * u3 - 3.0f * u2 + 1.0f) + p2 * (3.0f * u2 - 2.0f * u3);
    const float s = (1.0f - tension) / 2.0f;
    if (s != 0.0f) position += (p2 - p0) * (s * (u3 - 2.0f * u2 + u)) + (p3 - p1) * (s * (u3 - u2));
    return position;
}

void CardinalSplineTo::update(float t) {
    Node* node = getTarget();
    if (!node) return;
    // If other code moved the node from x = 10 to 13 since the last update, 3 is added here and
    // stays in every later position.
    accumulatedDiff += node->getPosition() - previous;
    const Vec2 position = positionAt(t) + accumulatedDiff;
    node->setPosition(position);
    previous = position;
}

}  // namespace engine
