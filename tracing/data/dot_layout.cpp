#include "tracing/data/dot_layout.h"

#include <cmath>

#include "tracing/data/guide_paths.h"
#include "tracing/data/number_strokes.h"

namespace tracing {

namespace {

float distance(DesignPoint a, DesignPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The point at arc length `along` of a polyline of at least two points.
DesignPoint pointAlong(std::span<const DesignPoint> line, double along) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double segment = distance(line[i - 1], line[i]);
        if (along <= segment && segment > 0.0) {
            const double t = along / segment;
            return {static_cast<float>(line[i - 1].x + t * (line[i].x - line[i - 1].x)),
                    static_cast<float>(line[i - 1].y + t * (line[i].y - line[i - 1].y))};
        }
        along -= segment;
    }
    return line.back();
}

// m points spread evenly by arc length from the first point of the line to its last; a lone dot
// goes to the last, so that the finger has to draw the whole stroke to reach it.
void spreadDots(std::span<const DesignPoint> line, int dots, int stroke, std::vector<DotPlacement>& out) {
    if (line.empty()) {
        for (int j = 0; j < dots; ++j) out.push_back({{}, stroke});
        return;
    }
    double length = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i) length += distance(line[i - 1], line[i]);
    for (int j = 0; j < dots; ++j) {
        if (j == dots - 1) {
            out.push_back({line.back(), stroke});
        } else if (j == 0) {
            out.push_back({line.front(), stroke});
        } else {
            out.push_back({pointAlong(line, length * j / (dots - 1)), stroke});
        }
    }
}

}  // namespace

DesignPoint glyphCentre(GlyphSet set) {
    return set == GlyphSet::small ? DesignPoint{512.0f, 384.0f - kSmallLetterDrop}
                                  : DesignPoint{512.0f, 384.0f};
}

std::span<const DesignPoint> strokeCentreLine(GlyphSet set, int glyph, int stroke) {
    return set == GlyphSet::number ? numberStroke(glyph, stroke) : guidePath(set, glyph, stroke);
}

std::vector<DotPlacement> dotLayout(GlyphSet set, int glyph) {
    std::vector<DotPlacement> dots;
    dots.reserve(static_cast<std::size_t>(dotCount(set, glyph)));
    for (int stroke = 1; stroke <= strokes(set, glyph); ++stroke) {
        const DotRange range = dotsOfStroke(set, glyph, stroke);
        spreadDots(strokeCentreLine(set, glyph, stroke), range.last - range.first + 1, stroke, dots);
    }
    return dots;
}

DesignPoint dotPoint(GlyphSet set, int glyph, int dot) {
    const std::vector<DotPlacement> dots = dotLayout(set, glyph);
    if (dot < 1 || dot > static_cast<int>(dots.size())) return {};
    return dots[static_cast<std::size_t>(dot - 1)].point;
}

}  // namespace tracing
