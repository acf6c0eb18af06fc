// The number designs, in the capital frame (baseline 140, top 535, axis near x = 578). A digit is
// split into strokes where a child lifts the pen or turns sharply; the two-digit numbers set two
// narrowed digits side by side, the first on the left.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tracing/data/design/glyphs.h"

namespace glyph_design {

namespace {

constexpr double kBase = 140.0;
constexpr double kTop = 535.0;
constexpr double kAxis = 578.0;

// Centre lines are stored with points about this far apart: dense enough to draw as they stand.
constexpr double kPointSpacing = 6.0;

// Two-digit numbers: each digit narrowed to this share of its width, with this gap between the
// centre lines, wide enough that the digits' outlines (drawn about 75 units wide) stay apart; two
// wide digits are narrowed further so that the pair is no wider than the widest capitals.
constexpr double kPairSqueeze = 0.7;
constexpr double kPairGap = 95.0;
constexpr double kPairMaxWidth = 390.0;

Point onEllipse(Point centre, double rx, double ry, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x + rx * std::cos(radians), centre.y + ry * std::sin(radians)};
}

Curve ellipseArc(Point centre, double rx, double ry, double fromDegrees, double toDegrees) {
    Curve curve(onEllipse(centre, rx, ry, fromDegrees));
    curve.arc(centre, rx, ry, fromDegrees, toDegrees);
    return curve;
}

Curve line(Point from, Point to) {
    Curve curve(from);
    curve.lineTo(to);
    return curve;
}

std::vector<Curve> one() {
    return {line({495, 435}, {595, kTop}), line({595, kTop}, {595, kBase})};
}

std::vector<Curve> two() {
    // Over the top and down the slant in one sweep, then the base.
    Curve sweep = ellipseArc({578, 430}, 110, 105, 160, -30);
    sweep.cubicTo({640, 323}, {500, 185}, {455, kBase});
    return {sweep, line({455, kBase}, {705, kBase})};
}

std::vector<Curve> three() {
    constexpr double middle = 341;
    const double upperRy = (kTop - middle) / 2, lowerRy = (middle - kBase) / 2;
    return {ellipseArc({575, middle + upperRy}, 110, upperRy, 155, -90),
            ellipseArc({575, middle - lowerRy}, 125, lowerRy, 90, -155)};
}

std::vector<Curve> four() {
    return {line({490, kTop}, {455, 270}), line({455, 270}, {715, 270}), line({645, kTop}, {645, kBase})};
}

std::vector<Curve> five() {
    // The hat from the right, down, then the round belly.
    const Curve belly = ellipseArc({578, 250}, 130, 112, 140, -150);
    const Point stemFoot = belly.start();
    return {line({690, kTop}, {482, kTop}), line({482, kTop}, stemFoot), belly};
}

std::vector<Curve> six() {
    Curve fall({670, 515});
    fall.cubicTo({590, 555}, {470, 480}, {455, 290}).cubicTo({448, 201}, {500, kBase}, {578, kBase});
    return {fall, ellipseArc({578, 240}, 123, 100, -90, 180)};
}

std::vector<Curve> seven() {
    return {line({460, kTop}, {705, kTop}), line({705, kTop}, {540, kBase})};
}

std::vector<Curve> eight() {
    // Left of the top loop, right and left of the bottom loop, right of the top loop.
    const Point upper{kAxis, 437.5}, lower{kAxis, 240};
    return {ellipseArc(upper, 100, 97.5, 90, 270), ellipseArc(lower, 120, 100, 90, -90),
            ellipseArc(lower, 120, 100, -90, -270), ellipseArc(upper, 100, 97.5, 270, 450)};
}

std::vector<Curve> nine() {
    return {ellipseArc({575, 440}, 100, 95, 15, 360), line({675, 445}, {675, kBase})};
}

std::vector<Curve> zero() {
    const Point centre{kAxis, (kBase + kTop) / 2};
    const double ry = (kTop - kBase) / 2;
    return {ellipseArc(centre, 120, ry, 90, 270), ellipseArc(centre, 120, ry, 270, 450)};
}

std::vector<Curve> digit(int d) {
    switch (d) {
        case 0:
            return zero();
        case 1:
            return one();
        case 2:
            return two();
        case 3:
            return three();
        case 4:
            return four();
        case 5:
            return five();
        case 6:
            return six();
        case 7:
            return seven();
        case 8:
            return eight();
        default:
            return nine();
    }
}

double minX(const std::vector<Curve>& strokes) {
    double x = strokes.front().minX();
    for (const Curve& c : strokes) x = std::min(x, c.minX());
    return x;
}

double maxX(const std::vector<Curve>& strokes) {
    double x = strokes.front().maxX();
    for (const Curve& c : strokes) x = std::max(x, c.maxX());
    return x;
}

std::vector<Curve> pair(int tens, int units) {
    const std::vector<Curve> left = digit(tens), right = digit(units);
    const double inkWidth = (maxX(left) - minX(left)) + (maxX(right) - minX(right));
    const double squeeze = std::min(kPairSqueeze, (kPairMaxWidth - kPairGap) / inkWidth);
    const double leftWidth = (maxX(left) - minX(left)) * squeeze;
    const double start = kAxis - (inkWidth * squeeze + kPairGap) / 2;
    std::vector<Curve> strokes;
    strokes.reserve(strokes.size() + left.size());
    for (const Curve& c : left) strokes.push_back(c.squeezedX(minX(left), squeeze, start));
    for (const Curve& c : right)
        strokes.push_back(c.squeezedX(minX(right), squeeze, start + leftWidth + kPairGap));
    return strokes;
}

Path centreLine(const Curve& curve) {
    return curve.straight() ? Path{curve.start(), curve.end()} : curve.resampleBySpacing(kPointSpacing);
}

}  // namespace

std::vector<Glyph> numbers() {
    std::vector<Glyph> glyphs;
    for (int n = 1; n <= 20; ++n) {
        const std::vector<Curve> strokes = n < 10 ? digit(n) : pair(n / 10, n % 10);
        Glyph glyph{"number" + std::to_string(n), {}};
        for (const Curve& c : strokes) glyph.strokes.push_back(centreLine(c));
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

}  // namespace glyph_design
