#pragma once

#include <span>
#include <vector>

#include "tracing/data/design_point.h"

namespace content::glyphs {

// A point or direction in the stored design frame (y up), in double so that lengths summed along
// long curves stay exact enough to compare.
struct Point {
    double x = 0.0;
    double y = 0.0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double f) { return {a.x * f, a.y * f}; }
};

double distance(Point a, Point b);

// A stroke's centre line, measured by arc length s from its first point (s = 0) to its last
// (s = length()). A polyline of one point has length 0.
class Polyline {
  public:
    explicit Polyline(std::span<const tracing::DesignPoint> points);

    const std::vector<Point>& points() const { return vertices; }
    double length() const { return cumulative.empty() ? 0.0 : cumulative.back(); }

    Point pointAt(double s) const;

    // Unit direction of travel at s; at a corner, the direction of the segment that s enters.
    Point directionAt(double s) const;

    // The part of the line between s0 and s1 (s0 <= s1), with its end points on the cut.
    std::vector<Point> slice(double s0, double s1) const;

    // Arc length of the point of the line nearest to p, looking only at s >= from. Where the line
    // passes near p more than once (a loop crossing itself), the earliest pass wins.
    double project(Point p, double from) const;

  private:
    std::vector<Point> vertices;
    std::vector<double> cumulative;  // arc length at each point

    std::size_t segmentAt(double s) const;
};

}  // namespace content::glyphs
