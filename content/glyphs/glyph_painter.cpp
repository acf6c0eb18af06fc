#include "content/glyphs/glyph_painter.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <vector>

#include "content/glyphs/palette.h"

namespace content::glyphs {

namespace {

constexpr double kLargeBodyWidth = 76.0;
constexpr double kSmallBodyWidth = 60.0;
constexpr double kBorderWidth = 7.0;
constexpr Colour kBorderColour{0.44, 0.49, 0.70};
constexpr Colour kBodyColour{1.00, 0.99, 0.95};
constexpr Point kShadowOffset{3.0, -6.0};
constexpr double kShadowAlpha = 0.12;

constexpr double kGuideWidth = 9.0;
constexpr std::array<double, 2> kGuideDashes{18.0, 15.0};
constexpr double kStartMarkerRadius = 20.0;
constexpr double kStartMarkerRing = 5.0;
constexpr double kArrowLength = 44.0;
constexpr double kArrowHalfWidth = 26.0;
constexpr double kLoneDotGuideRadius = 44.0;

// The halo widens a dot's hit area without being seen: the hit test counts any red at all, and
// this much opacity leaves a red of 3 over transparent black but changes no colour of the screen
// by more than 3 steps in 255.
constexpr double kHaloAlpha = 3.0 / 255.0;
// A stretch reaches this far back under the previous dot's, so no seam shows between them.
constexpr double kStretchOverlap = 2.0;
constexpr double kDotMarkerRadius = 11.0;
constexpr double kDotMarkerRing = 3.5;

void setColour(cairo_t* cr, Colour c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Adds a polyline as one sub-path; a single point becomes a degenerate sub-path, which a round
// cap strokes as a disc.
void addLine(cairo_t* cr, const std::vector<Point>& points, Point offset = {}) {
    if (points.empty()) return;
    cairo_move_to(cr, points.front().x + offset.x, points.front().y + offset.y);
    if (points.size() == 1) {
        cairo_line_to(cr, points.front().x + offset.x, points.front().y + offset.y);
        return;
    }
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x + offset.x, points[i].y + offset.y);
}

void roundStroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillDisc(cairo_t* cr, Point centre, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
}

// All strokes of the glyph in one path, so that a translucent layer covers where strokes cross
// only once.
void addGlyphBody(cairo_t* cr, const GlyphModel& glyph, Point offset = {}) {
    for (int s = 1; s <= glyph.strokeCount(); ++s) addLine(cr, glyph.stroke(s).points(), offset);
}

void paintStartMarker(cairo_t* cr, Point at, Colour colour) {
    setColour(cr, {1.0, 1.0, 1.0});
    fillDisc(cr, at, kStartMarkerRadius + kStartMarkerRing);
    setColour(cr, colour);
    fillDisc(cr, at, kStartMarkerRadius);
}

void paintArrowHead(cairo_t* cr, Point tip, Point direction, Colour colour) {
    const Point normal{-direction.y, direction.x};
    const Point base = tip - direction * kArrowLength;
    const Point left = base + normal * kArrowHalfWidth;
    const Point right = base - normal * kArrowHalfWidth;
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, left.x, left.y);
    cairo_line_to(cr, right.x, right.y);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill_preserve(cr);
    // A thin round-joined edge softens the corners.
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

double distanceToStroke(const GlyphModel& glyph, int stroke, Point p) {
    const Polyline& line = glyph.stroke(stroke);
    return distance(p, line.pointAt(line.project(p, 0.0)));
}

// A lone dot at the end of a stroke that has length (capital G's spur) colours the stroke from
// its start, where an earlier stroke ends. What those earlier strokes cover is left out: they show
// their own colour there already, and a finger still on them has not drawn this stroke yet. A
// stroke the dot itself lies on keeps its part, or the dot could not be hit where it is.
void leaveOutEarlierStrokes(cairo_t* cr, const GlyphModel& glyph, const GlyphModel::Dot& dot) {
    const double body = bodyWidth(glyph.set());
    bool any = false;
    for (int earlier = 1; earlier < dot.stroke; ++earlier) {
        if (distanceToStroke(glyph, earlier, dot.point) <= body / 2.0) continue;
        addLine(cr, glyph.stroke(earlier).points());
        any = true;
    }
    if (!any) return;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundStroke(cr, body);
    cairo_restore(cr);
}

}  // namespace

double bodyWidth(tracing::GlyphSet set) {
    return set == tracing::GlyphSet::small ? kSmallBodyWidth : kLargeBodyWidth;
}

void paintOutline(Canvas& canvas, const GlyphModel& glyph) {
    cairo_t* cr = canvas.context();
    const double body = bodyWidth(glyph.set());
    const double outer = body + 2.0 * kBorderWidth;

    addGlyphBody(cr, glyph, kShadowOffset);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, kShadowAlpha);
    roundStroke(cr, outer);

    addGlyphBody(cr, glyph);
    setColour(cr, kBorderColour);
    roundStroke(cr, outer);

    addGlyphBody(cr, glyph);
    setColour(cr, kBodyColour);
    roundStroke(cr, body);
}

void paintStrokeGuide(Canvas& canvas, const GlyphModel& glyph, int stroke) {
    cairo_t* cr = canvas.context();
    const Polyline& line = glyph.stroke(stroke);
    const Colour colour = strokeColour(stroke);
    const Colour lineColour = deeper(colour);
    const Point start = line.pointAt(0.0);

    cairo_set_dash(cr, kGuideDashes.data(), static_cast<int>(kGuideDashes.size()), 0.0);
    setColour(cr, lineColour);
    if (line.length() <= 0.0) {
        // A stroke that is a lone dot: a dashed ring around where to tap.
        cairo_new_sub_path(cr);
        cairo_arc(cr, start.x, start.y, kLoneDotGuideRadius, 0.0, 2.0 * std::numbers::pi);
        roundStroke(cr, kGuideWidth);
        cairo_set_dash(cr, nullptr, 0, 0.0);
        paintStartMarker(cr, start, colour);
        return;
    }

    // The dashes stop where the arrow head begins, so the head stays a clean shape.
    const double arrowStart = std::max(0.0, line.length() - kArrowLength);
    addLine(cr, line.slice(0.0, arrowStart));
    roundStroke(cr, kGuideWidth);
    cairo_set_dash(cr, nullptr, 0, 0.0);

    paintStartMarker(cr, start, colour);
    paintArrowHead(cr, line.pointAt(line.length()), line.directionAt(line.length()), lineColour);
}

void paintDot(Canvas& canvas, const GlyphModel& glyph, int dot) {
    cairo_t* cr = canvas.context();
    const GlyphModel::Dot& d = glyph.dot(dot);
    const Polyline& line = glyph.stroke(d.stroke);
    const Colour colour = strokeColour(d.stroke);
    const double body = bodyWidth(glyph.set());

    setColour(cr, {1.0, 1.0, 1.0}, kHaloAlpha);
    fillDisc(cr, d.point, kHaloRadius);

    // Taken dots are drawn over the dots taken before them, each stretch reaching from half-way
    // back to the previous dot to half-way on to the next with square ends, so that together they
    // fill the stroke and no dot's picture reaches a neighbour's centre (a finger put down on a
    // later dot must not take this one). Where the stroke itself begins or ends, the end is round
    // like the outline's.
    setColour(cr, colour);
    addLine(cr, line.slice(d.from - kStretchOverlap, d.to));
    cairo_set_line_width(cr, body);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (d.from <= 0.0) fillDisc(cr, line.pointAt(0.0), body / 2.0);
    if (d.to >= line.length()) fillDisc(cr, line.pointAt(d.to), body / 2.0);

    setColour(cr, deeper(colour));
    fillDisc(cr, d.point, kDotMarkerRadius + kDotMarkerRing);
    setColour(cr, {1.0, 1.0, 1.0});
    fillDisc(cr, d.point, kDotMarkerRadius);

    if (d.from <= 0.0 && d.at > 0.0) leaveOutEarlierStrokes(cr, glyph, d);
    canvas.keepRedWherePainted();
}

}  // namespace content::glyphs
