#include "engine/render/damage_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace engine {
namespace {

Quad square(float x0, float y0, float x1, float y1) {
    Quad quad{};
    quad[0].position = {x0, y0};
    quad[1].position = {x1, y0};
    quad[2].position = {x1, y1};
    quad[3].position = {x0, y1};
    return quad;
}

// Bounds in SDL pixels of a 100 x 50 target: y flips, the corners are rounded out and a pixel
// is added around, and what lies outside the target is cut off.
TEST(QuadPixelBounds, RoundOutGrowByAPixelAndKeepToTheTarget) {
    const struct {
        const char* what;
        Quad quad;
        float pixelsPerPoint;
        std::optional<PixelRect> bounds;
    } cases[] = {
        {"whole pixels", square(10, 10, 20, 30), 1.0f, PixelRect{9, 19, 12, 22}},
        {"between pixels", square(10.5f, 10.25f, 19.5f, 29.75f), 1.0f, PixelRect{9, 19, 12, 22}},
        {"two pixels a point", square(10, 10, 20, 20), 2.0f, PixelRect{19, 9, 22, 22}},
        {"reaching out of the target", square(-30, -30, 130, 80), 1.0f, PixelRect{0, 0, 100, 50}},
        {"wholly outside", square(120, 10, 140, 20), 1.0f, std::nullopt},
        {"a corner that is no number", square(std::numeric_limits<float>::quiet_NaN(), 0, 5, 5), 1.0f,
         PixelRect{0, 0, 100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quadPixelBounds(c.quad, c.pixelsPerPoint, 100, 50), c.bounds) << c.what;
}

// A square of a round picture (its outline an octagon around the circle) turned by `degrees`
// about (cx, cy) in points, `half` from its middle to each side.
Quad turnedSquare(double cx, double cy, double half, double degrees) {
    const double radians = degrees * 3.14159265358979 / 180.0, c = std::cos(radians), s = std::sin(radians);
    const double offsets[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    Quad quad{};
    for (std::size_t i = 0; i < 4; ++i) {
        const double ox = offsets[i][0], oy = offsets[i][1];
        quad[i].position = {static_cast<float>(cx + ox * c - oy * s),
                            static_cast<float>(cy + ox * s + oy * c)};
        quad[i].texCoord = {u[i], v[i]};
    }
    return quad;
}

std::vector<std::uint32_t> disc(int side) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
            if (dx * dx + dy * dy <= side * side / 4.0)
                pixels[static_cast<std::size_t>(y) * side + x] = 0x80FFFFFFu;
        }
    return pixels;
}

// Turned, a round picture's square reaches out at its corners where the picture is clear: the
// bounds keep to where its outline lands, never outside the square's own.
TEST(QuadPixelBounds, ATurnedRoundPictureKeepsToWhereItsOutlineLands) {
    const std::vector<std::uint32_t> round = disc(32);
    const std::optional<ContentOutline> outline = contentOutlineOf(round.data(), 32, 32);
    ASSERT_TRUE(outline);
    for (const double degrees : {0.0, 20.0, 45.0, 70.0}) {
        const Quad quad = turnedSquare(100, 100, 20, degrees);
        const std::optional<PixelRect> square = quadPixelBounds(quad, 1.0f, 200, 200);
        const std::optional<PixelRect> kept = quadPixelBounds(quad, 1.0f, 200, 200, &*outline);
        ASSERT_TRUE(square && kept) << degrees;
        EXPECT_TRUE(square->x <= kept->x && square->y <= kept->y &&
                    kept->x + kept->width <= square->x + square->width &&
                    kept->y + kept->height <= square->y + square->height)
            << degrees;
        // The circle's 40 points across, an octagon's corners at most 43, rounded out and a pixel round.
        EXPECT_LE(kept->width, 46) << degrees;
        EXPECT_LE(kept->height, 46) << degrees;
    }
    // A quad that shows no part of the picture (all its corners at one texel) keeps its own bounds.
    Quad still = turnedSquare(100, 100, 20, 45);
    for (QuadVertex& corner : still) corner.texCoord = {0.5f, 0.5f};
    EXPECT_EQ(quadPixelBounds(still, 1.0f, 200, 200, &*outline), quadPixelBounds(still, 1.0f, 200, 200));
}

TEST(DamageRegion, KeepsWhatWasAddedAndTellsWhatReachesIn) {
    DamageRegion region;
    region.add({10, 10, 10, 10});
    region.add({12, 12, 4, 4});    // inside: adds nothing
    region.add({15, 15, 10, 10});  // overlaps: both kept
    region.add({0, 0, 0, 5});      // empty
    EXPECT_EQ(region.getRects().size(), 2u);
    EXPECT_EQ(region.area(), 200);
    EXPECT_TRUE(region.touches({24, 24, 5, 5}));
    EXPECT_FALSE(region.touches({25, 10, 5, 5}));  // edges that meet share no pixel
    region.add({5, 5, 30, 30});                    // around both: they go
    EXPECT_EQ(region.getRects().size(), 1u);
    region.clear();
    EXPECT_FALSE(region.touches({0, 0, 100, 100}));
}

// A picture where it was and where it is a frame later, a step apart, is one rectangle: their
// bounds hold no more pixels than the two. Two far apart, or crossing, stay two.
TEST(DamageRegion, RectanglesWhoseBoundsCostNoMoreBecomeOne) {
    DamageRegion moved;
    moved.add({100, 50, 40, 40});
    moved.add({102, 51, 40, 40});
    ASSERT_EQ(moved.getRects().size(), 1u);
    EXPECT_EQ(moved.getRects()[0], (PixelRect{100, 50, 42, 41}));
    EXPECT_EQ(moved.area(), 42 * 41);
    // A third that now overlaps the merged one merges too.
    moved.add({140, 50, 5, 41});
    EXPECT_EQ(moved.getRects().size(), 1u);

    DamageRegion apart;
    apart.add({0, 0, 10, 10});
    apart.add({50, 0, 10, 10});
    apart.add({0, 0, 40, 2});
    apart.add({20, -20, 2, 40});  // crosses the one above
    EXPECT_EQ(apart.getRects().size(), 4u);
    EXPECT_EQ(apart.area(), 100 + 100 + 80 + 80);
}

// Split apart, the damage covers each of its pixels once and no other pixel; rectangles that
// overlap nothing are pieces as they are, however others lie beside them.
TEST(DamageRegion, SplitApartKeepsLoneRectangles) {
    DamageRegion damage;
    const std::vector<PixelRect> lone = {{0, 0, 10, 10}, {20, 5, 10, 10}, {40, 2, 10, 20}, {5, 30, 3, 3}};
    for (const PixelRect& rect : lone) damage.add(rect);
    std::vector<PixelRect> pieces;
    damage.splitApart(pieces);
    EXPECT_EQ(pieces, lone);
}

// Split apart, the damage covers each of its pixels once and no other pixel.
TEST(DamageRegion, SplitApartCoversEachPixelOnce) {
    const std::vector<std::vector<PixelRect>> cases = {
        {},
        {{3, 4, 10, 6}},
        {{0, 0, 10, 10}, {5, 5, 10, 10}},                   // overlapping at a corner
        {{0, 0, 10, 10}, {10, 0, 10, 10}},                  // side by side
        {{0, 0, 30, 4}, {10, -5, 4, 20}, {12, 2, 20, 20}},  // a cross and more
        {{0, 0, 5, 5}, {0, 20, 5, 5}},                      // a gap between
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        DamageRegion damage;
        for (const PixelRect& rect : cases[c]) damage.add(rect);
        std::vector<PixelRect> pieces;
        damage.splitApart(pieces);
        for (int y = -10; y < 40; ++y)
            for (int x = -10; x < 40; ++x) {
                const auto inside = [&](const PixelRect& r) {
                    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
                };
                const int damaged = std::any_of(cases[c].begin(), cases[c].end(), inside) ? 1 : 0;
                ASSERT_EQ(std::count_if(pieces.begin(), pieces.end(), inside), damaged)
                    << "case " << c << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace engine
