#include "content/glyphs/polyline.h"

#include <gtest/gtest.h>

#include <vector>

namespace content::glyphs {
namespace {

using tracing::DesignPoint;

// A loop like the top of an "8" written from (0, 0): up, round to the left and across its own
// start line at (0, 50).
const std::vector<DesignPoint> kLoop{{0, 0}, {0, 100}, {-50, 100}, {-50, 50}, {50, 50}};

TEST(Polyline, MeasuresAndCutsByArcLength) {
    const Polyline line(kLoop);
    EXPECT_DOUBLE_EQ(line.length(), 300.0);
    EXPECT_NEAR(line.pointAt(125.0).x, -25.0, 1e-9);
    EXPECT_NEAR(line.pointAt(125.0).y, 100.0, 1e-9);
    EXPECT_NEAR(line.directionAt(300.0).x, 1.0, 1e-9);

    const std::vector<Point> piece = line.slice(90.0, 160.0);
    ASSERT_EQ(piece.size(), 4u);  // the cut ends and the two corners between them
    EXPECT_NEAR(piece.front().y, 90.0, 1e-9);
    EXPECT_NEAR(piece.back().x, -50.0, 1e-9);
    EXPECT_NEAR(piece.back().y, 90.0, 1e-9);
}

TEST(Polyline, ProjectsACrossingOntoThePassAfterTheStartingPoint) {
    const Polyline line(kLoop);
    const Point crossing{0.0, 50.0};
    EXPECT_NEAR(line.project(crossing, 0.0), 50.0, 1e-9);    // the first pass, going up
    EXPECT_NEAR(line.project(crossing, 60.0), 250.0, 1e-9);  // from later on: the crossing bar
    EXPECT_NEAR(line.project({-60.0, 75.0}, 0.0), 175.0, 1e-9);
}

TEST(Polyline, TreatsALoneDotAsAPointOfNoLength) {
    const std::vector<DesignPoint> dot{{582, 494}};
    const Polyline line(dot);
    EXPECT_EQ(line.length(), 0.0);
    EXPECT_EQ(line.project({600.0, 500.0}, 0.0), 0.0);
    ASSERT_EQ(line.slice(0.0, 0.0).size(), 1u);
    EXPECT_NEAR(line.pointAt(0.0).x, 582.0, 1e-9);
}

}  // namespace
}  // namespace content::glyphs
