#pragma once

#include <vector>

namespace glyph_design {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// One smooth stroke of a glyph, built piece by piece in writing order (lines, elliptic arcs, cubic
// Bézier curves), each piece starting where the last one ended. It is kept as a dense polyline so
// that it can be measured and cut into points of equal spacing.
class Curve {
  public:
    explicit Curve(Point start);

    Curve& lineTo(Point target);
    // Elliptic arc around `centre`, from angle `fromDegrees` to `toDegrees` (counter-clockwise when
    // the angle grows, y up). The arc must start where the curve stands.
    Curve& arc(Point centre, double rx, double ry, double fromDegrees, double toDegrees);
    Curve& cubicTo(Point c1, Point c2, Point target);

    double length() const;
    Point start() const { return dense.front(); }
    Point end() const { return dense.back(); }

    // `count` points from the start to the end, spaced evenly by arc length (count >= 2).
    std::vector<Point> resample(int count) const;

    // Points no more than `spacing` apart, spaced evenly, from the start to the end.
    std::vector<Point> resampleBySpacing(double spacing) const;

    // The curve mapped by x -> originX + (x - pivotX) * scaleX; y unchanged.
    Curve squeezedX(double pivotX, double scaleX, double originX) const;

    double minX() const;
    double maxX() const;

    // True for a curve of a single straight line.
    bool straight() const { return pieces == 1 && onlyLines; }

  private:
    Curve() = default;
    void append(Point p);
    void checkJoin(Point next) const;

    std::vector<Point> dense;
    int pieces = 0;
    bool onlyLines = true;
};

}  // namespace glyph_design
