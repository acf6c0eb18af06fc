#include "tracing/data/design/curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace glyph_design {

namespace {

// Pieces are flattened finely enough that the chords differ from the true arc length by far less
// than the rounding of the stored points.
constexpr int kSamplesPerPiece = 2000;
constexpr double kJoinTolerance = 0.01;

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

Curve::Curve(Point start) {
    dense.push_back(start);
}

void Curve::append(Point p) {
    dense.push_back(p);
}

void Curve::checkJoin(Point next) const {
    if (distance(end(), next) > kJoinTolerance) {
        throw std::logic_error("piece starts at (" + std::to_string(next.x) + ", " + std::to_string(next.y) +
                               ") but the curve ends at (" + std::to_string(end().x) + ", " +
                               std::to_string(end().y) + ")");
    }
}

Curve& Curve::lineTo(Point target) {
    ++pieces;
    const Point from = end();
    for (int i = 1; i <= kSamplesPerPiece; ++i) {
        const double t = static_cast<double>(i) / kSamplesPerPiece;
        append({from.x + t * (target.x - from.x), from.y + t * (target.y - from.y)});
    }
    return *this;
}

Curve& Curve::arc(Point centre, double rx, double ry, double fromDegrees, double toDegrees) {
    const auto at = [&](double degrees) {
        return Point{centre.x + rx * std::cos(radians(degrees)), centre.y + ry * std::sin(radians(degrees))};
    };
    checkJoin(at(fromDegrees));
    ++pieces;
    onlyLines = false;
    for (int i = 1; i <= kSamplesPerPiece; ++i) {
        const double t = static_cast<double>(i) / kSamplesPerPiece;
        append(at(fromDegrees + t * (toDegrees - fromDegrees)));
    }
    return *this;
}

Curve& Curve::cubicTo(Point c1, Point c2, Point target) {
    const Point p0 = end();
    ++pieces;
    onlyLines = false;
    for (int i = 1; i <= kSamplesPerPiece; ++i) {
        const double t = static_cast<double>(i) / kSamplesPerPiece;
        const double u = 1.0 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        append(
            {a * p0.x + b * c1.x + c * c2.x + d * target.x, a * p0.y + b * c1.y + c * c2.y + d * target.y});
    }
    return *this;
}

double Curve::length() const {
    double total = 0.0;
    for (std::size_t i = 1; i < dense.size(); ++i) total += distance(dense[i - 1], dense[i]);
    return total;
}

std::vector<Point> Curve::resample(int count) const {
    if (count < 2) throw std::logic_error("a curve needs at least two points");
    const double total = length();
    std::vector<Point> points{start()};
    double walked = 0.0;
    std::size_t i = 1;
    for (int k = 1; k < count - 1; ++k) {
        const double target = total * k / (count - 1);
        while (i < dense.size()) {
            const double segment = distance(dense[i - 1], dense[i]);
            if (walked + segment >= target && segment > 0.0) {
                const double t = (target - walked) / segment;
                points.push_back({dense[i - 1].x + t * (dense[i].x - dense[i - 1].x),
                                  dense[i - 1].y + t * (dense[i].y - dense[i - 1].y)});
                break;
            }
            walked += segment;
            ++i;
        }
    }
    points.push_back(end());
    return points;
}

std::vector<Point> Curve::resampleBySpacing(double spacing) const {
    const int segments = std::max(1, static_cast<int>(std::ceil(length() / spacing)));
    return resample(segments + 1);
}

Curve Curve::squeezedX(double pivotX, double scaleX, double originX) const {
    Curve squeezed;
    squeezed.pieces = pieces;
    squeezed.onlyLines = onlyLines;
    squeezed.dense.reserve(dense.size());
    for (const Point p : dense) squeezed.dense.push_back({originX + (p.x - pivotX) * scaleX, p.y});
    return squeezed;
}

double Curve::minX() const {
    return std::min_element(dense.begin(), dense.end(), [](Point a, Point b) { return a.x < b.x; })->x;
}

double Curve::maxX() const {
    return std::max_element(dense.begin(), dense.end(), [](Point a, Point b) { return a.x < b.x; })->x;
}

}  // namespace glyph_design
