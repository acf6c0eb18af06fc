#include "tracing/tools/finger_path.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "tracing/data/dot_layout.h"

namespace tracing {

namespace {

double distance(DesignPoint a, DesignPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double lengthOf(std::span<const DesignPoint> line) {
    double length = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i) length += distance(line[i - 1], line[i]);
    return length;
}

DesignPoint between(DesignPoint a, DesignPoint b, double t) {
    return {static_cast<float>(a.x + t * (b.x - a.x)), static_cast<float>(a.y + t * (b.y - a.y))};
}

// The line from its start to arc length `until`, with points at most `step` apart. A line of one
// point (the dot of an i) is that point alone.
std::vector<DesignPoint> walk(std::span<const DesignPoint> line, double until, double step) {
    std::vector<DesignPoint> points;
    if (line.empty()) return points;
    points.push_back(line.front());
    double covered = 0.0;
    for (std::size_t i = 1; i < line.size() && covered < until; ++i) {
        const double segment = distance(line[i - 1], line[i]);
        if (segment <= 0.0) continue;
        const double usable = std::min(segment, until - covered);
        const int pieces = std::max(1, static_cast<int>(std::ceil(usable / step)));
        for (int piece = 1; piece <= pieces; ++piece) {
            points.push_back(between(line[i - 1], line[i], usable / segment * piece / pieces));
        }
        covered += segment;
    }
    return points;
}

// Arc length along its stroke at which dot n sits: the dots of a stroke are spread evenly from
// its first point to its last, and a lone dot is on its last.
double arcOfDot(GlyphSet set, int glyph, int dot, std::span<const DesignPoint> line) {
    const DotRange range = dotsOfStroke(set, glyph, strokeOfDot(set, glyph, dot));
    const int dots = range.last - range.first + 1;
    if (dots < 2) return lengthOf(line);
    return lengthOf(line) * (dot - range.first) / (dots - 1);
}

}  // namespace

std::vector<FingerStroke> fingerStrokesThrough(GlyphSet set, int glyph, int lastDot, float step) {
    std::vector<FingerStroke> touches;
    if (step <= 0.0f || lastDot < 1 || lastDot > dotCount(set, glyph)) return touches;
    const int lastStroke = strokeOfDot(set, glyph, lastDot);
    for (int stroke = 1; stroke <= lastStroke; ++stroke) {
        const std::span<const DesignPoint> line = strokeCentreLine(set, glyph, stroke);
        const double until = stroke == lastStroke ? arcOfDot(set, glyph, lastDot, line) : lengthOf(line);
        touches.push_back({stroke, walk(line, until, step)});
    }
    return touches;
}

std::vector<FingerStroke> fingerStrokes(GlyphSet set, int glyph, float step) {
    return fingerStrokesThrough(set, glyph, dotCount(set, glyph), step);
}

}  // namespace tracing
