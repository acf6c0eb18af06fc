#include "content/glyphs/glyph_model.h"

#include <stdexcept>
#include <string>

#include "tracing/data/dot_layout.h"

namespace content::glyphs {

namespace {

std::string describe(tracing::GlyphSet set, int glyph) {
    const char* setName = set == tracing::GlyphSet::capital ? "capital"
                          : set == tracing::GlyphSet::small ? "small letter"
                                                            : "number";
    return std::string(setName) + " " + std::to_string(glyph);
}

}  // namespace

GlyphModel::GlyphModel(tracing::GlyphSet set, int glyph) : glyphSet(set), glyphNumber(glyph) {
    const int strokeCount = tracing::strokes(set, glyph);
    if (strokeCount < 1) throw std::runtime_error(describe(set, glyph) + " is not a traced glyph");
    for (int s = 1; s <= strokeCount; ++s) {
        strokes.emplace_back(tracing::strokeCentreLine(set, glyph, s));
        if (strokes.back().points().empty()) {
            throw std::runtime_error(describe(set, glyph) + " has no centre line for stroke " +
                                     std::to_string(s));
        }
    }

    const std::vector<tracing::DotPlacement> layout = tracing::dotLayout(set, glyph);
    dots.reserve(layout.size());
    for (const tracing::DotPlacement& placement : layout) {
        if (placement.stroke < 1 || placement.stroke > strokeCount) {
            throw std::runtime_error(describe(set, glyph) + " has a dot on a stroke it does not have");
        }
        const bool firstOfStroke = dots.empty() || dots.back().stroke != placement.stroke;
        const Polyline& line = stroke(placement.stroke);
        const Point point{placement.point.x, placement.point.y};
        const double at = line.project(point, firstOfStroke ? 0.0 : dots.back().at);
        dots.push_back({point, placement.stroke, at, 0.0, line.length()});
        if (!firstOfStroke) {
            Dot& previous = dots[dots.size() - 2];
            const double halfWay = (previous.at + at) / 2.0;
            previous.to = halfWay;
            dots.back().from = halfWay;
        }
    }
}

}  // namespace content::glyphs
