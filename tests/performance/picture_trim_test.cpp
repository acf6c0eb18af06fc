// Pictures trimmed of their transparent borders at load: which part of a picture is kept, and how
// a quad that shows the picture is cut to that part.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/picture_trim.h"
#include "engine/core/texture.h"
#include "engine/render/stored_quad.h"

namespace {

using engine::PixelRect;

// ---- the part kept ----

// A 40 x 30 picture, transparent but for the listed pixels.
class Picture {
  public:
    explicit Picture(std::initializer_list<std::pair<int, int>> opaque,
                     std::uint32_t format = SDL_PIXELFORMAT_RGBA32)
        : pixels(std::size_t{40} * 30, 0) {
        for (auto [x, y] : opaque) pixels[static_cast<std::size_t>(y) * 40 + x] = 0xffffffffu;
        picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 40, 30, 32, 40 * 4, format);
    }
    ~Picture() { SDL_FreeSurface(picture); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const SDL_Surface& surface() const { return *picture; }

  private:
    std::vector<std::uint32_t> pixels;
    SDL_Surface* picture = nullptr;
};

TEST(TrimmedArea, KeepsTheBoxOfOpaquePixelsWithATransparentPixelRound) {
    const Picture picture({{10, 5}, {20, 12}, {14, 8}});
    EXPECT_EQ(engine::trimmedArea(picture.surface()), (PixelRect{9, 4, 13, 10}));
}

TEST(TrimmedArea, StaysInsideThePictureAtItsEdges) {
    const Picture picture({{0, 0}, {5, 29}});
    EXPECT_EQ(engine::trimmedArea(picture.surface()), (PixelRect{0, 0, 7, 30}));
}

TEST(TrimmedArea, KeepsOnePixelOfAPictureTransparentAllOver) {
    const Picture picture({});
    EXPECT_EQ(engine::trimmedArea(picture.surface()), (PixelRect{0, 0, 1, 1}));
}

// ---- the outline ----

// Whether (x, y) lies inside the convex outline, or on it.
bool insideOutline(const engine::ContentOutline& outline, double x, double y) {
    double turning = 0;
    for (int i = 0; i < outline.count; ++i) {
        const auto& a = outline.corners[static_cast<std::size_t>(i)];
        const auto& b = outline.corners[static_cast<std::size_t>((i + 1) % outline.count)];
        const double side = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
        if (turning == 0) turning = side;
        if (side * turning < -1e-12) return false;
    }
    return true;
}

// The outline holds every corner of every pixel that shows, and cuts the corners of a round or
// slanting picture's box; a picture filling its box, or clear all over, has none.
TEST(ContentOutline, HoldsEveryPixelThatShowsAndCutsTheCornersOfItsBox) {
    constexpr int kSide = 24;
    const struct {
        const char* what;
        bool (*shows)(int x, int y);
        int corners;  // 0: no outline
    } cases[] = {
        {"a disc",
         [](int x, int y) {
             const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0;
             return dx * dx + dy * dy <= kSide * kSide / 4.0;
         },
         8},
        {"a diagonal stroke", [](int x, int y) { return std::abs(x - y) <= 1; }, 6},
        {"a square in the middle", [](int x, int y) { return x >= 5 && x < 19 && y >= 3 && y < 20; }, 0},
        {"nothing", [](int, int) { return false; }, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> argb(static_cast<std::size_t>(kSide) * kSide, 0x00FFFFFFu);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (c.shows(x, y)) argb[static_cast<std::size_t>(y) * kSide + x] = 0x01000000u;
        const std::optional<engine::ContentOutline> outline =
            engine::contentOutlineOf(argb.data(), kSide, kSide);
        ASSERT_EQ(outline ? outline->count : 0, c.corners) << c.what;
        if (!outline) continue;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (!c.shows(x, y)) continue;
                for (const auto& [cx, cy] : {std::pair{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}}) {
                    EXPECT_TRUE(insideOutline(*outline, double(cx) / kSide, double(cy) / kSide))
                        << c.what << " at " << cx << "," << cy;
                }
            }
    }
}

TEST(TrimmedArea, LeavesPicturesWholeWhenTrimmingSavesLittleOrCannotTell) {
    // 37 x 29 of 40 x 30 kept: more than three quarters.
    const Picture wide({{2, 1}, {37, 28}});
    EXPECT_EQ(engine::trimmedArea(wide.surface()), std::nullopt);
    const Picture noAlpha({{10, 10}}, SDL_PIXELFORMAT_RGB888);
    EXPECT_EQ(engine::trimmedArea(noAlpha.surface()), std::nullopt);
}

// ---- a quad cut to the stored part ----

// A 100 x 80 picture of which texels x 20..50, y 10..50 (from the top) are stored.
const engine::Texture& storedPart() {
    static const engine::Texture texture(nullptr, 100, 80, PixelRect{20, 10, 30, 40}, false, "part.png", {});
    return texture;
}

// A quad at (x, y) of w x h (GL points) showing texture coordinates u0..u1 (left to right) and
// v0..v1 (top to bottom), as a sprite makes it.
engine::Quad quad(float x, float y, float w, float h, float u0, float u1, float v0, float v1) {
    const engine::Color4B white(255, 255, 255, 255);
    return {{{{x, y}, {u0, v1}, white},
             {{x + w, y}, {u1, v1}, white},
             {{x + w, y + h}, {u1, v0}, white},
             {{x, y + h}, {u0, v0}, white}}};
}

struct CutCase {
    const char* name;
    engine::Quad shown;
    std::optional<engine::Quad> drawn;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredQuad : public ::testing::TestWithParam<CutCase> {};

TEST_P(StoredQuad, DrawsOnlyWhereTheStoredTexelsShow) {
    const CutCase& c = GetParam();
    const std::optional<engine::Quad> drawn = engine::quadOnStoredPixels(c.shown, storedPart());
    ASSERT_EQ(drawn.has_value(), c.drawn.has_value());
    if (!drawn) return;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*drawn)[i].position, (*c.drawn)[i].position) << "corner " << i;
        EXPECT_EQ((*drawn)[i].texCoord, (*c.drawn)[i].texCoord) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, StoredQuad,
    ::testing::Values(
        // The whole picture at (0, 0): texel rows 10..50 from the top are GL rows 30..70.
        CutCase{"whole", quad(0, 0, 100, 80, 0, 1, 0, 1), quad(20, 30, 30, 40, 0, 1, 0, 1)},
        CutCase{"whole_at_twice_the_size", quad(6, 4, 200, 160, 0, 1, 0, 1),
                quad(46, 64, 60, 80, 0, 1, 0, 1)},
        // Flipped left to right: texel 50 shows at x 50, texel 20 at x 80.
        CutCase{"flipped", quad(0, 0, 100, 80, 1, 0, 0, 1), quad(50, 30, 30, 40, 1, 0, 0, 1)},
        // Texels 25..75 across, all down: stored texels 25..50 show on the left half.
        CutCase{"part_across_the_edge", quad(0, 0, 40, 80, 0.25f, 0.75f, 0, 1),
                quad(0, 30, 20, 40, 5.0f / 30.0f, 1, 0, 1)},
        CutCase{"part_in_the_border", quad(0, 0, 10, 80, 0.5f, 0.75f, 0, 1), std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
