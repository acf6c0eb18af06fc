#pragma once

#include <memory>
#include <vector>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

namespace engine {

// Moves a node along a cardinal spline through control points. Each of the (points - 1)
// segments gets an equal share of the duration; within a segment from p1 to p2 (neighbours p0
// and p3, the end points standing in for missing neighbours) at local time u:
//
//   position = p1 * (2u^3 - 3u^2 + 1) + p2 * (3u^2 - 2u^3) + s * (h1 * (p2 - p0) + h2 * (p3 - p1))
//
// with s = (1 - tension) / 2, h1 = u^3 - 2u^2 + u, h2 = u^3 - u^2. Tension 1 therefore runs
// straight from point to point, easing in and out at every point. A single point keeps the node
// on it. Like the moves, it stacks with other movement of the node.
class CardinalSplineTo : public ActionInterval {
  public:
    // Null when the duration is refused or there are no points.
    static std::unique_ptr<CardinalSplineTo> create(float duration, std::vector<Vec2> points, float tension);

    std::unique_ptr<Action> clone() const override;
    // The same path backwards.
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

    const std::vector<Vec2>& getPoints() const { return points; }
    float getTension() const { return tension; }
    // The path's position at progress t (without stacking).
    Vec2 positionAt(float t) const;

  private:
    CardinalSplineTo() = default;

    std::vector<Vec2> points;
    float tension = 0.0f;
    Vec2 accumulatedDiff;
    Vec2 previous;
};

}  // namespace engine
