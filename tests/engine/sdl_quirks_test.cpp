/*
 * Checks the helpers that adjust quads before SDL draws them: texture coordinates nudged onto
 * texel edges, grid cuts, the choice of diagonal, whole-pixel sizes, cutting to the target and
 * flat rectangles. The tests build four SDL vertices, pass them to one helper and compare the
 * result, mostly from tables of cases. Several helpers change the corners in place, so a quad is
 * built anew before it is used for another case. Cases that must be left alone are compared
 * exactly.
 */
#include "engine/render/sdl_quirks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::sdl_quirks {
namespace {

SDL_Vertex at(float x, float y, float u = 0.0f, float v = 0.0f, SDL_Color colour = {255, 255, 255, 255}) {
    return {{x, y}, colour, {u, v}};
}

// A quad of SDL pixels (y down) from its bottom left, counter-clockwise on the screen.
struct Box {
    float left, top, right, bottom;
};

// Fills the corners from the bottom left, so 0 and 1 are the bottom edge, 2 and 3 the top. Texture
// rows run down from the top, hence v is 1 at the bottom.
void upright(SDL_Vertex (&corners)[4], Box box, SDL_Color colour = {255, 255, 255, 255}) {
    corners[0] = at(box.left, box.bottom, 0, 1, colour);
    corners[1] = at(box.right, box.bottom, 1, 1, colour);
    corners[2] = at(box.right, box.top, 1, 0, colour);
    corners[3] = at(box.left, box.top, 0, 0, colour);
}

struct LandCase {
    const char* name;
    float coordinate;
    int texels;
    int texel;  // the texel SDL's truncation finds after landing
    // When set, the coordinate must come back bit for bit and texel is not looked at.
    bool unchanged;
};

TEST(SdlQuirks, ACoordinateAHairBelowATexelEdgeLandsOnItAndOthersStay) {
    // The nearest float below the quotient, the smallest error that rounding could leave.
    const float thirtySevenOf113 = std::nextafter(37.0f / 113.0f, 0.0f);
    const LandCase cases[] = {
        {"just below 3 of 10", 0.29999998f, 10, 3, false},
        {"a float below 37 of 113", thirtySevenOf113, 113, 37, false},
        {"a third of 3", 1.0f / 3.0f, 3, 1, false},
        {"mid-texel", 0.25f, 7, 1, true},
        {"no texels", 0.29999998f, 0, 0, true},
    };
    for (const LandCase& c : cases) {
        // Both axes get the same coordinate and texel count, so they must land on the same value.
        SDL_Vertex vertex = at(0, 0, c.coordinate, c.coordinate);
        landOnTexelEdges(vertex, c.texels, c.texels);
        if (c.unchanged) {
            EXPECT_EQ(vertex.tex_coord.x, c.coordinate) << c.name;
            continue;
        }
        // The same truncation as in drawing: 0.29999998 times 10 would give 2 if it had not been
        // moved, and must give 3.
        EXPECT_EQ(static_cast<int>(vertex.tex_coord.x * static_cast<float>(c.texels)), c.texel) << c.name;
        EXPECT_EQ(vertex.tex_coord.y, vertex.tex_coord.x) << c.name;
        EXPECT_NEAR(vertex.tex_coord.x, c.coordinate, 1e-6) << c.name;
    }
}

struct CutCase {
    double firstTexel, lastTexel;
    int cells, k;
    // Where cut k falls, as a fraction of the way from firstTexel to lastTexel.
    double cut;
};

TEST(SdlQuirks, GridCutsFallOnWholeTexelsUnlessTheCellsHoldTooFew) {
    // 99 texels in 4 cells put cut 1 at 24.75, which moves to texel 25, and cut 3 at 74.25, which
    // moves to 74. With 10 or 15 texels in 4 cells the cut stays at the even fraction, 0.25 or
    // 0.75. A range that runs backwards, 100 to 0, is cut the same way.
    const CutCase cases[] = {
        {0, 100, 4, 0, 0.0},           {0, 100, 4, 4, 1.0},           {0, 100, 4, 1, 0.25},
        {0, 99, 4, 1, 25.0 / 99.0},    {0, 99, 4, 3, 74.0 / 99.0},    {100, 0, 4, 1, 0.25},
        {10, 17, 1, 1, 1.0},           {0, 10, 4, 1, 0.25},           {0, 15, 4, 3, 0.75},
        {0, 1000, 3, 1, 333.0 / 1000}, {0, 1000, 3, 2, 667.0 / 1000}, {0, 12, 3, 1, 4.0 / 12.0},
    };
    for (const CutCase& c : cases) {
        EXPECT_DOUBLE_EQ(wholeTexelCut(c.firstTexel, c.lastTexel, c.cells, c.k), c.cut)
            << c.firstTexel << " to " << c.lastTexel << ", cut " << c.k << " of " << c.cells;
    }
}

TEST(SdlQuirks, TexelsAlongAnEdgeFollowThePictureAxisItRunsOn) {
    const SDL_Vertex origin = at(0, 0, 0.0f, 0.0f);
    EXPECT_EQ(texelsAlong(origin, at(10, 0, 1.0f, 0.0f), 64, 32), std::make_pair(0.0, 64.0));
    EXPECT_EQ(texelsAlong(origin, at(10, 0, 0.0f, 1.0f), 64, 32), std::make_pair(0.0, 32.0));  // turned
    // The range starts where the edge does and may run down: u from 0.5 to 0.25 of 64 texels is 32
    // to 16.
    EXPECT_EQ(texelsAlong(at(0, 0, 0.5f, 0.25f), at(10, 0, 0.25f, 0.25f), 64, 32),
              std::make_pair(32.0, 16.0));
}

TEST(SdlQuirks, TheDiagonalStartsAtTheCornerNearestTheTopLeft) {
    struct SplitCase {
        const char* name;
        SDL_FPoint corners[4];
        // Two triangles sharing the diagonal from the top-left corner t: t, t+1, t+2 and t, t+2,
        // t+3, counted modulo 4. With the top left at corner 3 that is 3, 0, 1 and 3, 1, 2.
        std::array<int, 6> indices;
    };
    const SplitCase cases[] = {
        {"upright, bottom left first", {{0, 100}, {100, 100}, {100, 0}, {0, 0}}, {3, 0, 1, 3, 1, 2}},
        {"upright, top left first", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 1, 2, 0, 2, 3}},
        {"a quarter turn", {{100, 100}, {100, 0}, {0, 0}, {0, 100}}, {2, 3, 0, 2, 0, 1}},
        {"half a turn", {{100, 0}, {0, 0}, {0, 100}, {100, 100}}, {1, 2, 3, 1, 3, 0}},
        {"flipped", {{100, 100}, {0, 100}, {0, 0}, {100, 0}}, {2, 3, 0, 2, 0, 1}},
    };
    for (const SplitCase& c : cases) {
        SDL_Vertex corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = at(c.corners[i].x, c.corners[i].y);
        EXPECT_EQ(splitAtTopLeft(corners), c.indices) << c.name;
    }
}

TEST(SdlQuirks, AnUprightPictureAHairOffAWholePixelSizeKeepsTheWholeSize) {
    SDL_Vertex corners[4];
    upright(corners, {10.3f, 20.0f, 10.3f + 119.99997f, 20.0f + 59.99998f});
    keepWholePixelSize(corners);
    // The left edge goes from 10.3 to pixel 10, and the right edge follows from the whole width:
    // 10 + 120 = 130.
    EXPECT_EQ(corners[0].position.x, 10.0f);
    EXPECT_EQ(corners[1].position.x, 130.0f);
    EXPECT_EQ(corners[2].position.y, 20.0f);
    EXPECT_EQ(corners[0].position.y, 80.0f);

    // A size well off a whole number, and a turned quad, stay as they are.
    upright(corners, {10.3f, 20.0f, 10.3f + 119.5f, 80.0f});
    keepWholePixelSize(corners);
    EXPECT_EQ(corners[1].position.x, 10.3f + 119.5f);
    SDL_Vertex turned[4] = {at(50, 0), at(100, 50), at(50, 100.00002f), at(0, 50)};
    keepWholePixelSize(turned);
    EXPECT_EQ(turned[2].position.y, 100.00002f);
}

TEST(SdlQuirks, AStretchedPictureReachingPastTheTargetIsCutToIt) {
    SDL_Vertex corners[4];
    upright(corners, {-50, 0, 150, 100});  // 200 pixels showing 100 texels: stretched
    cutStretchedToTarget(corners, 100, 50, 100, 100);
    // 50 of the 200 pixels lie left of the target, so u starts at 50/200 = 0.25 and ends at
    // 150/200 = 0.75. The height already fits, so v keeps its full range.
    EXPECT_FLOAT_EQ(corners[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(corners[0].tex_coord.x, 0.25f);
    EXPECT_FLOAT_EQ(corners[1].position.x, 100.0f);
    EXPECT_FLOAT_EQ(corners[1].tex_coord.x, 0.75f);
    EXPECT_FLOAT_EQ(corners[2].tex_coord.y, 0.0f);

    // Inside the target, drawn at the picture's own size, or wholly outside: left to SDL.
    const Box kept[] = {{10, 10, 90, 90}, {-50, 0, 150, 50}, {200, 0, 300, 100}};
    // One width per box: the second is 200 pixels for 200 texels, so it is not stretched and stays
    // whole although it reaches past the target.
    const int texelsWide[] = {10, 200, 10};
    for (int i = 0; i < 3; ++i) {
        upright(corners, kept[i]);
        cutStretchedToTarget(corners, texelsWide[i], 50, 100, 100);
        EXPECT_EQ(corners[0].position.x, kept[i].left) << "case " << i;
        EXPECT_EQ(corners[1].tex_coord.x, 1.0f) << "case " << i;
    }
}

TEST(SdlQuirks, AFlatQuadFillsThePixelsWhoseCentresItHolds) {
    struct FlatCase {
        const char* name;
        Box box;
        std::optional<SDL_Rect> pixels;
    };
    // A pixel counts when its centre lies inside, with the left and top edges included and the
    // right and bottom ones not. From 10.6 to 30.4 the first centre is 11.5 and the last 29.5,
    // which makes 19 pixels from 11. A quad that holds no centre still gives a rectangle, of size
    // zero.
    const FlatCase cases[] = {
        {"whole pixels", {10, 20, 30, 40}, SDL_Rect{10, 20, 20, 20}},
        {"on pixel centres", {10.5f, 20.5f, 30.5f, 40.5f}, SDL_Rect{10, 20, 20, 20}},
        {"past the centres", {10.6f, 20.6f, 30.4f, 40.4f}, SDL_Rect{11, 21, 19, 19}},
        {"less than a pixel", {10.6f, 20.6f, 10.9f, 20.9f}, SDL_Rect{11, 21, 0, 0}},
    };
    for (const FlatCase& c : cases) {
        SDL_Vertex corners[4];
        upright(corners, c.box, {10, 20, 30, 128});
        const std::optional<SDL_Rect> found = flatRectangle(corners);
        // Stops the test here on a mismatch, because the lines below read through the optional.
        ASSERT_EQ(found.has_value(), c.pixels.has_value()) << c.name;
        EXPECT_EQ(found->x, c.pixels->x) << c.name;
        EXPECT_EQ(found->y, c.pixels->y) << c.name;
        EXPECT_EQ(found->w, c.pixels->w) << c.name;
        EXPECT_EQ(found->h, c.pixels->h) << c.name;
    }
    SDL_Vertex mixed[4];
    upright(mixed, {10, 20, 30, 40});
    // One differing channel in one corner is enough for the quad not to count as flat.
    mixed[2].color.g = 0;
    EXPECT_FALSE(flatRectangle(mixed)) << "corners of two colours";
    SDL_Vertex turned[4] = {at(50, 0), at(100, 50), at(50, 100), at(0, 50)};
    EXPECT_FALSE(flatRectangle(turned)) << "turned";
}

}  // namespace
}  // namespace engine::sdl_quirks
