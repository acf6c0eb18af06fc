#include "content/glyphs/polyline.h"

#include <algorithm>
#include <cmath>

namespace content::glyphs {

namespace {

// Two passes of a loop closer than this to the projected point count as the same distance, so
// the earlier one is taken.
constexpr double kSamePassTolerance = 0.5;

}  // namespace

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Polyline::Polyline(std::span<const tracing::DesignPoint> points) {
    vertices.reserve(points.size());
    cumulative.reserve(points.size());
    for (const tracing::DesignPoint& p : points) {
        const Point next{p.x, p.y};
        cumulative.push_back(vertices.empty() ? 0.0 : cumulative.back() + distance(vertices.back(), next));
        vertices.push_back(next);
    }
}

std::size_t Polyline::segmentAt(double s) const {
    // Index i of the segment from point i to point i + 1 that holds s (the last one for s at the end).
    const auto upper = std::upper_bound(cumulative.begin(), cumulative.end(), s);
    const auto index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(upper - cumulative.begin(), 1));
    return std::min(index, vertices.size() - 1) - 1;
}

Point Polyline::pointAt(double s) const {
    if (vertices.size() < 2) return vertices.empty() ? Point{} : vertices.front();
    s = std::clamp(s, 0.0, length());
    const std::size_t i = segmentAt(s);
    const double segment = cumulative[i + 1] - cumulative[i];
    const double t = segment > 0.0 ? (s - cumulative[i]) / segment : 0.0;
    return vertices[i] + (vertices[i + 1] - vertices[i]) * t;
}

Point Polyline::directionAt(double s) const {
    if (vertices.size() < 2) return {1.0, 0.0};
    s = std::clamp(s, 0.0, length());
    std::size_t i = segmentAt(s);
    // Step back over repeated points so that a stroke ending on a doubled point still has a way.
    while (i > 0 && cumulative[i + 1] == cumulative[i]) --i;
    const Point d = vertices[i + 1] - vertices[i];
    const double n = std::hypot(d.x, d.y);
    return n > 0.0 ? d * (1.0 / n) : Point{1.0, 0.0};
}

std::vector<Point> Polyline::slice(double s0, double s1) const {
    std::vector<Point> out;
    if (vertices.size() < 2) {
        if (!vertices.empty()) out.push_back(vertices.front());
        return out;
    }
    s0 = std::clamp(s0, 0.0, length());
    s1 = std::clamp(s1, s0, length());
    out.push_back(pointAt(s0));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (cumulative[i] > s0 && cumulative[i] < s1) out.push_back(vertices[i]);
    }
    out.push_back(pointAt(s1));
    return out;
}

double Polyline::project(Point p, double from) const {
    if (vertices.size() < 2) return 0.0;
    double best = from;
    double bestDistance = distance(p, pointAt(from));
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        if (cumulative[i + 1] < from) continue;
        const Point a = vertices[i];
        const Point ab = vertices[i + 1] - a;
        const double lengthSquared = ab.x * ab.x + ab.y * ab.y;
        double t = lengthSquared > 0.0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double s = std::max(from, cumulative[i] + t * (cumulative[i + 1] - cumulative[i]));
        const double d = distance(p, pointAt(s));
        if (d < bestDistance - kSamePassTolerance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace content::glyphs
