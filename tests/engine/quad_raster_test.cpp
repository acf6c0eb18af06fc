#include "engine/render/quad_raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/render/sdl_quirks.h"

namespace engine {
namespace {

constexpr int kSide = 24;

// A picture with a different colour and opacity in every texel (ARGB8888, rows from the top).
std::vector<std::uint32_t> varied(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const std::uint32_t alphas[] = {0, 1, 64, 128, 200, 254, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::uint32_t>(y * width + x);
            const std::uint32_t a = alphas[i % 7];
            pixels[i] = (a << 24) | ((i * 37 % 256) << 16) | ((i * 91 % 256) << 8) | (255 - i * 13 % 256);
        }
    return pixels;
}

SDL_Vertex corner(float x, float y, float u, float v, SDL_Color colour) {
    return {{x, y}, colour, {u, v}};
}

struct Screen {
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kSide + x]; }
};

Screen filled(std::uint32_t background) {
    return {std::vector<std::uint32_t>(static_cast<std::size_t>(kSide) * kSide, background)};
}

// Draws the quad with the rasterizer onto the screen, within clip: over the screen's own pixels
// (a row of the area a screen's row after the one above), and over a copy of the area alone,
// which must come out the same.
void drawOurs(Screen& screen, const SDL_Vertex (&corners)[4], const std::vector<std::uint32_t>& picture,
              int width, int height, PixelBlend blend, SDL_Rect clip = {0, 0, kSide, kSide}) {
    const SDL_Rect screenRect{0, 0, kSide, kSide};
    SDL_Rect onScreen{};
    if (!SDL_IntersectRect(&clip, &screenRect, &onScreen)) return;
    const std::optional<SDL_Rect> area = quadRasterBounds(corners, onScreen);
    if (!area) return;
    std::vector<std::uint32_t> part(static_cast<std::size_t>(area->w) * area->h);
    for (int y = 0; y < area->h; ++y)
        for (int x = 0; x < area->w; ++x)
            part[static_cast<std::size_t>(y) * area->w + x] = screen.at(area->x + x, area->y + y);
    rasterizeQuad(corners, {picture.data(), width, height}, corners[0].color, blend, {part.data(), *area});
    std::uint32_t* inPlace = screen.pixels.data() + static_cast<std::size_t>(area->y) * kSide + area->x;
    rasterizeQuad(corners, {picture.data(), width, height}, corners[0].color, blend, {inPlace, *area, kSide});
    for (int y = 0; y < area->h; ++y)
        for (int x = 0; x < area->w; ++x)
            ASSERT_EQ(screen.at(area->x + x, area->y + y), part[static_cast<std::size_t>(y) * area->w + x])
                << "in place and in a copy, at (" << area->x + x << ", " << area->y + y << ")";
}

// A software renderer drawing into a render target over the background, for SDL's reference.
class SdlScreen {
  public:
    explicit SdlScreen(std::uint32_t background)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          target(
              SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSide, kSide)) {
        const Screen screen = filled(background);
        SDL_UpdateTexture(target, nullptr, screen.pixels.data(), kSide * 4);
        SDL_SetRenderTarget(renderer, target);
    }
    ~SdlScreen() {
        if (picture) SDL_DestroyTexture(picture);
        SDL_DestroyTexture(target);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    SDL_Texture* show(const std::vector<std::uint32_t>& pixels, int width, int height, SDL_BlendMode mode) {
        picture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(picture, mode);
        return picture;
    }
    Screen read() const {
        Screen screen = filled(0);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, screen.pixels.data(), kSide * 4);
        return screen;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* target;
    SDL_Texture* picture = nullptr;
};

// The quad drawn by SDL's triangles.
Screen drawnBySdl(std::uint32_t background, const SDL_Vertex (&corners)[4],
                  const std::vector<std::uint32_t>& pixels, int width, int height, SDL_BlendMode mode) {
    SdlScreen sdl(background);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl.renderer, sdl.show(pixels, width, height, mode), corners, 4, indices, 6);
    return sdl.read();
}

// What SDL's software renderer draws when it copies the picture, turned beforehand, 1:1 to the
// pixels at (left, top) with the colour and blend mode: its exact copy, whose arithmetic its
// blending shares.
Screen copiedBySdl(std::uint32_t background, const std::vector<std::uint32_t>& turned, int width, int height,
                   int left, int top, SDL_Color colour, SDL_BlendMode mode) {
    SdlScreen sdl(background);
    SDL_Texture* texture = sdl.show(turned, width, height, mode);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    const SDL_Rect place{left, top, width, height};
    SDL_RenderCopy(sdl.renderer, texture, nullptr, &place);
    return sdl.read();
}

// The picture turned a quarter: clockwise, its top row becomes its right column.
std::vector<std::uint32_t> quarterTurned(const std::vector<std::uint32_t>& picture, int width, int height,
                                         bool clockwise) {
    std::vector<std::uint32_t> turned(picture.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int tx = clockwise ? height - 1 - y : y;
            const int ty = clockwise ? x : width - 1 - x;
            turned[static_cast<std::size_t>(ty) * height + tx] =
                picture[static_cast<std::size_t>(y) * width + x];
        }
    return turned;
}

struct TurnCase {
    const char* name;
    SDL_BlendMode mode;
    PixelBlend blend;
    SDL_Color colour;
    bool clockwise;
};

// (SDL's own triangle path spreads a picture's texels over one texel fewer than it has, so a
// quarter turn drawn there drops a row and a column; the copy is the exact reference.)
TEST(QuadRaster, AQuarterTurnedPictureDrawsAsSdlCopiesThePictureTurned) {
    const SDL_Color white{255, 255, 255, 255}, tinted{200, 90, 30, 128};
    const TurnCase cases[] = {
        {"none", SDL_BLENDMODE_NONE, PixelBlend::None, white, true},
        {"blend tinted, the other way", SDL_BLENDMODE_BLEND, PixelBlend::Blend, tinted, false},
        {"add tinted", SDL_BLENDMODE_ADD, PixelBlend::Add, tinted, true},
        {"mod", SDL_BLENDMODE_MOD, PixelBlend::Mod, tinted, false},
        {"mul", SDL_BLENDMODE_MUL, PixelBlend::Mul, tinted, true},
        {"none tinted", SDL_BLENDMODE_NONE, PixelBlend::None, tinted, false},
    };
    // 8 texels wide and 6 high, turned to 6 pixels wide and 8 high over a translucent background.
    constexpr int kWide = 8, kHigh = 6;
    const std::vector<std::uint32_t> picture = varied(kWide, kHigh);
    const std::uint32_t background = 0xC8336699u;
    for (const TurnCase& c : cases) {
        const float left = 5, top = 7, right = left + kHigh, bottom = top + kWide;
        // Corners from the bottom left around; the picture's top edge runs down the right side
        // (a clockwise turn) or up the left side.
        SDL_Vertex corners[4];
        if (c.clockwise) {
            corners[0] = corner(left, bottom, 1, 1, c.colour);
            corners[1] = corner(right, bottom, 1, 0, c.colour);
            corners[2] = corner(right, top, 0, 0, c.colour);
            corners[3] = corner(left, top, 0, 1, c.colour);
        } else {
            corners[0] = corner(left, bottom, 0, 0, c.colour);
            corners[1] = corner(right, bottom, 0, 1, c.colour);
            corners[2] = corner(right, top, 1, 1, c.colour);
            corners[3] = corner(left, top, 1, 0, c.colour);
        }
        Screen ours = filled(background);
        drawOurs(ours, corners, picture, kWide, kHigh, c.blend);
        // Turned, the picture is as wide as it was high.
        const int turnedWide = kHigh, turnedHigh = kWide;
        const Screen sdl =
            copiedBySdl(background, quarterTurned(picture, kWide, kHigh, c.clockwise), turnedWide, turnedHigh,
                        static_cast<int>(left), static_cast<int>(top), c.colour, c.mode);
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (ours.at(x, y) != sdl.at(x, y) && differing++ < 3)
                    ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << std::hex << ours.at(x, y)
                                  << " against SDL's " << sdl.at(x, y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// SDL's triangles blend as its copies of a tinted picture do; an untinted translucent copy goes a
// faster way that rounds otherwise. So the arithmetic of every mode, tinted or not, is held to a
// turned quad drawn by SDL, one texel at a time (a picture of one texel shows it everywhere).
TEST(QuadRaster, EveryBlendWorksOutAPixelAsSdlsTrianglesDo) {
    struct Mode {
        SDL_BlendMode sdl;
        PixelBlend ours;
    };
    const Mode modes[] = {{SDL_BLENDMODE_NONE, PixelBlend::None},
                          {SDL_BLENDMODE_BLEND, PixelBlend::Blend},
                          {SDL_BLENDMODE_ADD, PixelBlend::Add},
                          {SDL_BLENDMODE_MOD, PixelBlend::Mod},
                          {SDL_BLENDMODE_MUL, PixelBlend::Mul}};
    const SDL_Color colours[] = {{255, 255, 255, 255}, {200, 90, 30, 128}, {255, 255, 255, 77}};
    const std::vector<std::uint32_t> texels = varied(7, 3);
    const std::uint32_t background = 0xC8336699u;
    for (const Mode& mode : modes)
        for (const SDL_Color& colour : colours)
            for (const std::uint32_t texel : texels) {
                const std::vector<std::uint32_t> picture{texel};
                // A diamond around the middle of the screen.
                SDL_Vertex corners[4] = {corner(12, 18, 0, 1, colour), corner(18, 12, 1, 1, colour),
                                         corner(12, 6, 1, 0, colour), corner(6, 12, 0, 0, colour)};
                Screen ours = filled(background);
                drawOurs(ours, corners, picture, 1, 1, mode.ours);
                const Screen sdl = drawnBySdl(background, corners, picture, 1, 1, mode.sdl);
                EXPECT_EQ(ours.at(12, 12), sdl.at(12, 12))
                    << "mode " << static_cast<int>(mode.sdl) << ", texel " << std::hex << texel << ", colour "
                    << std::dec << int{colour.r} << " " << int{colour.g} << " " << int{colour.b} << " "
                    << int{colour.a};
            }
}

// A square picture of one colour turned by `degrees` about (cx, cy), `half` pixels from its centre
// to each side.
void turnedSquare(SDL_Vertex (&corners)[4], float cx, float cy, float half, float degrees, SDL_Color colour,
                  float fromV = 0, float toV = 1) {
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float offsets[4][2] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
    const float v[4] = {toV, toV, fromV, fromV};
    const float u[4] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        const float ox = offsets[i][0], oy = offsets[i][1];
        corners[i] = corner(cx + ox * c - oy * s, cy + ox * s + oy * c, u[i], v[i], colour);
    }
}

TEST(QuadRaster, AHalfTransparentQuadOverAKnownColourGivesTheBlendedValue) {
    const std::vector<std::uint32_t> white(4, 0xFFFFFFFFu);
    SDL_Vertex corners[4];
    turnedSquare(corners, 12, 12, 8, 30, {255, 0, 0, 128});
    Screen screen = filled(0xFF0000C8u);
    drawOurs(screen, corners, white, 2, 2, PixelBlend::Blend);
    // Red 255 x 128 / 255 = 128; blue 200 x 127 / 255 = 99; alpha 128 + 127 x 255 / 255.
    EXPECT_EQ(screen.at(12, 12), 0xFF800063u);
    EXPECT_EQ(screen.at(0, 0), 0xFF0000C8u);  // outside the quad
}

TEST(QuadRaster, QuadsSharingAnEdgeNeitherOverlapNorLeaveAGap) {
    const std::vector<std::uint32_t> white(4, 0xFFFFFFFFu);
    const SDL_Color one{1, 1, 1, 255};
    // Where the cut meets the left and the right side, from the bottom: through the middle the
    // halves are parallelograms, drawn at once as the whole is; a slanted cut leaves two quads
    // that are not, each drawn as two triangles.
    const std::pair<float, float> cuts[] = {{0.5f, 0.5f}, {0.3f, 0.8f}};
    for (const auto& [leftCut, rightCut] : cuts)
        for (const float degrees : {0.0f, 17.0f, 45.0f, 90.0f, 123.4f}) {
            // One turned square, and the same square as its two parts: each pixel is counted once
            // by the parts exactly where the whole covers it.
            SDL_Vertex whole[4];
            turnedSquare(whole, 12.3f, 11.7f, 7.5f, degrees, one);
            SDL_Vertex first[4] = {whole[0], whole[1], whole[2], whole[3]};
            SDL_Vertex second[4] = {whole[0], whole[1], whole[2], whole[3]};
            for (int axis = 0; axis < 2; ++axis) {
                const auto along = [&](int a, int b, float part) {
                    const float p = (axis == 0 ? whole[a].position.x : whole[a].position.y);
                    const float q = (axis == 0 ? whole[b].position.x : whole[b].position.y);
                    return p + (q - p) * part;
                };
                // The cut runs from the left side (corner 0 up to 3) to the right one (1 up to 2).
                const float onLeft = along(0, 3, leftCut), onRight = along(1, 2, rightCut);
                (axis == 0 ? first[2].position.x : first[2].position.y) = onRight;
                (axis == 0 ? first[3].position.x : first[3].position.y) = onLeft;
                (axis == 0 ? second[0].position.x : second[0].position.y) = onLeft;
                (axis == 0 ? second[1].position.x : second[1].position.y) = onRight;
            }
            Screen together = filled(0xFF000000u), parts = filled(0xFF000000u);
            drawOurs(together, whole, white, 2, 2, PixelBlend::Add);
            drawOurs(parts, first, white, 2, 2, PixelBlend::Add);
            drawOurs(parts, second, white, 2, 2, PixelBlend::Add);
            int covered = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    EXPECT_EQ(parts.at(x, y), together.at(x, y))
                        << degrees << " degrees, cut " << leftCut << " to " << rightCut << ", at " << x << ","
                        << y;
                    covered += together.at(x, y) == 0xFF010101u;
                }
            // A square 15 pixels a side covers about 225 pixel centres at any turn.
            EXPECT_NEAR(covered, 225, 12) << degrees << " degrees";
        }
}

TEST(QuadRaster, AClipOrTheTargetsEdgeCutsTheQuadAsIfDrawnWhole) {
    constexpr int kWide = 8, kHigh = 6;
    const std::vector<std::uint32_t> picture = varied(kWide, kHigh);
    const SDL_Color colour{255, 255, 255, 200};
    struct ClipCase {
        const char* name;
        float cx, cy;
        SDL_Rect clip;
    };
    const ClipCase cases[] = {
        {"a clip inside", 12, 12, {9, 10, 5, 4}},
        {"partly off the top left", 2, 1, {0, 0, kSide, kSide}},
        {"partly off the bottom right", 22, 23, {0, 0, kSide, kSide}},
        {"a clip beyond the quad", 4, 4, {14, 14, 6, 6}},
    };
    for (const ClipCase& c : cases) {
        SDL_Vertex corners[4];
        turnedSquare(corners, c.cx, c.cy, 7.2f, 33, colour);
        // Drawn whole onto a larger screen, then compared inside the clip.
        Screen whole = filled(0x80204060u), clipped = filled(0x80204060u);
        drawOurs(whole, corners, picture, kWide, kHigh, PixelBlend::Blend, {-100, -100, 300, 300});
        drawOurs(clipped, corners, picture, kWide, kHigh, PixelBlend::Blend, c.clip);
        const std::optional<SDL_Rect> bounds = quadRasterBounds(corners, c.clip);
        if (bounds) {
            SDL_Rect inside{};
            EXPECT_TRUE(SDL_IntersectRect(&*bounds, &c.clip, &inside)) << c.name;
            EXPECT_TRUE(SDL_RectEquals(&inside, &*bounds)) << c.name;
        }
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const SDL_Point p{x, y};
                const std::uint32_t expected = SDL_PointInRect(&p, &c.clip) ? whole.at(x, y) : 0x80204060u;
                EXPECT_EQ(clipped.at(x, y), expected) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(QuadRaster, AQuadOfNoAreaOrWithoutNumbersDrawsNothing) {
    const std::vector<std::uint32_t> white(4, 0xFFFFFFFFu);
    const SDL_Color colour{255, 255, 255, 255};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SDL_Vertex point[4], line[4], notANumber[4], endless[4], badTexture[4];
    for (int i = 0; i < 4; ++i) {
        point[i] = corner(10.5f, 10.5f, 0, 0, colour);
        line[i] = corner(3.0f + static_cast<float>(i) * 4, 2.0f + static_cast<float>(i) * 3, 0, 0, colour);
    }
    turnedSquare(notANumber, 12, 12, 6, 20, colour);
    notANumber[2].position.x = nan;
    turnedSquare(endless, 12, 12, 6, 20, colour);
    endless[1].position.y = inf;
    turnedSquare(badTexture, 12, 12, 6, 20, colour);
    badTexture[3].tex_coord.y = nan;
    for (const auto* corners : {&point, &line, &notANumber, &endless, &badTexture}) {
        Screen screen = filled(0xFF000000u);
        drawOurs(screen, *corners, white, 2, 2, PixelBlend::Blend);
        // Drawn into the whole screen even where the bounds say nothing.
        rasterizeQuad(*corners, {white.data(), 2, 2}, colour, PixelBlend::Blend,
                      {screen.pixels.data(), {0, 0, kSide, kSide}});
        for (const std::uint32_t pixel : screen.pixels) ASSERT_EQ(pixel, 0xFF000000u);
    }
}

// An upright stretched picture copied by the loop, whole or inside a clip, against SDL's
// software renderer given the same quad as two triangles (which it copies stretched).
TEST(QuadRaster, AStretchedUprightCopyTakesTheTexelsAndColoursOfSdlsCopy) {
    const SDL_Color white{255, 255, 255, 255}, tinted{200, 90, 30, 128}, faint{255, 255, 255, 90};
    struct StretchCase {
        const char* name;
        float left, top, right, bottom;
        float u0, v0, u1, v1;  // the texture coordinates at the top left and the bottom right
        SDL_BlendMode mode;
        PixelBlend blend;
        SDL_Color colour;
        SDL_Rect clip;
    };
    const SDL_Rect all{0, 0, kSide, kSide};
    const StretchCase cases[] = {
        {"twice as large", 2, 3, 18, 15, 0, 0, 1, 1, SDL_BLENDMODE_BLEND, PixelBlend::Blend, white, all},
        {"a third larger, off whole pixels", 1.6f, 2.3f, 12.2f, 10.9f, 0, 0, 1, 1, SDL_BLENDMODE_BLEND,
         PixelBlend::Blend, white, all},
        {"smaller", 3, 4, 8, 9, 0, 0, 1, 1, SDL_BLENDMODE_BLEND, PixelBlend::Blend, tinted, all},
        {"stretched one way only", 0, 0, 8, 20, 0, 0, 1, 1, SDL_BLENDMODE_BLEND, PixelBlend::Blend, faint,
         all},
        {"part of the picture", 4, 4, 22, 23, 0.25f, 1.0f / 6, 0.75f, 1, SDL_BLENDMODE_BLEND,
         PixelBlend::Blend, tinted, all},
        {"up to the target's edges", 0, 0, 24, 24, 0, 0, 1, 1, SDL_BLENDMODE_BLEND, PixelBlend::Blend, white,
         all},
        {"none", 2, 3, 21, 13, 0, 0, 1, 1, SDL_BLENDMODE_NONE, PixelBlend::None, white, all},
        {"none tinted", 2, 3, 21, 13, 0, 0, 1, 1, SDL_BLENDMODE_NONE, PixelBlend::None, tinted, all},
        {"add", 2, 3, 21, 13, 0, 0, 1, 1, SDL_BLENDMODE_ADD, PixelBlend::Add, tinted, all},
        {"mod", 2, 3, 21, 13, 0, 0, 1, 1, SDL_BLENDMODE_MOD, PixelBlend::Mod, tinted, all},
        {"mul", 2, 3, 21, 13, 0, 0, 1, 1, SDL_BLENDMODE_MUL, PixelBlend::Mul, tinted, all},
        {"clipped inside",
         1,
         2,
         23,
         21,
         0,
         0,
         1,
         1,
         SDL_BLENDMODE_BLEND,
         PixelBlend::Blend,
         white,
         {5, 7, 9, 4}},
        {"clipped across an edge",
         1,
         2,
         23,
         21,
         0,
         0,
         1,
         1,
         SDL_BLENDMODE_BLEND,
         PixelBlend::Blend,
         tinted,
         {0, 15, 11, 9}},
        {"clipped to one pixel",
         1,
         2,
         23,
         21,
         0,
         0,
         1,
         1,
         SDL_BLENDMODE_BLEND,
         PixelBlend::Blend,
         white,
         {13, 9, 1, 1}},
    };
    constexpr int kWide = 8, kHigh = 6;
    const std::vector<std::uint32_t> picture = varied(kWide, kHigh);
    const std::uint32_t background = 0xC8336699u;
    for (const StretchCase& c : cases) {
        SDL_Vertex corners[4] = {
            corner(c.left, c.bottom, c.u0, c.v1, c.colour), corner(c.right, c.bottom, c.u1, c.v1, c.colour),
            corner(c.right, c.top, c.u1, c.v0, c.colour), corner(c.left, c.top, c.u0, c.v0, c.colour)};
        for (SDL_Vertex& v : corners) sdl_quirks::landOnTexelEdges(v, kWide, kHigh);
        const std::optional<sdl_quirks::CellCopy> copy = sdl_quirks::cellCopyOf(corners, kWide, kHigh, all);
        ASSERT_TRUE(copy && copy->scaled) << c.name;
        Screen ours = filled(background);
        std::vector<std::uint32_t> part(static_cast<std::size_t>(c.clip.w) * c.clip.h);
        for (int y = 0; y < c.clip.h; ++y)
            for (int x = 0; x < c.clip.w; ++x)
                part[static_cast<std::size_t>(y) * c.clip.w + x] = ours.at(c.clip.x + x, c.clip.y + y);
        copyScaled(*copy->scaled, {picture.data(), kWide, kHigh}, c.colour, c.blend, {part.data(), c.clip});
        // The same texels kept red first (as a decoded picture read in place) draw the same.
        std::vector<std::uint32_t> redFirst(picture);
        for (std::uint32_t& t : redFirst) t = (t & 0xFF00FF00u) | ((t >> 16) & 0xFFu) | ((t & 0xFFu) << 16);
        std::vector<std::uint32_t> fromRedFirst(part.size(), background);
        copyScaled(*copy->scaled, {redFirst.data(), kWide, kHigh, true}, c.colour, c.blend,
                   {fromRedFirst.data(), c.clip});
        EXPECT_EQ(fromRedFirst, part) << c.name << ", red first";
        // Drawn over the screen's own pixels, the clip's rows a screen's row apart: the same again.
        copyScaled(
            *copy->scaled, {picture.data(), kWide, kHigh}, c.colour, c.blend,
            {ours.pixels.data() + static_cast<std::size_t>(c.clip.y) * kSide + c.clip.x, c.clip, kSide});
        for (int y = 0; y < c.clip.h; ++y)
            for (int x = 0; x < c.clip.w; ++x)
                ASSERT_EQ(ours.at(c.clip.x + x, c.clip.y + y),
                          part[static_cast<std::size_t>(y) * c.clip.w + x])
                    << c.name << ", in place at (" << c.clip.x + x << ", " << c.clip.y + y << ")";

        SdlScreen sdl(background);
        const std::array<int, 6> indices = sdl_quirks::splitAtTopLeft(corners);
        SDL_RenderGeometry(sdl.renderer, sdl.show(picture, kWide, kHigh, c.mode), corners, 4, indices.data(),
                           6);
        const Screen theirs = sdl.read();
        EXPECT_NE(theirs.pixels, filled(background).pixels) << c.name << ": SDL drew nothing";
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const SDL_Point p{x, y};
                const std::uint32_t expected = SDL_PointInRect(&p, &c.clip) ? theirs.at(x, y) : background;
                if (ours.at(x, y) != expected && differing++ < 3)
                    ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << std::hex << ours.at(x, y)
                                  << " against SDL's " << expected;
            }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// SDL copies a quad at its picture's own size, or reaching out of the target, or flipped, in
// other ways: those are no stretched copy of the loop's.
TEST(QuadRaster, OnlyAnUprightStretchedCopyInsideTheTargetIsTheLoops) {
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Rect target{0, 0, kSide, kSide};
    const auto upright = [&](float left, float top, float right, float bottom, float u0, float u1) {
        return std::array<SDL_Vertex, 4>{corner(left, bottom, u0, 1, white),
                                         corner(right, bottom, u1, 1, white),
                                         corner(right, top, u1, 0, white), corner(left, top, u0, 0, white)};
    };
    const auto copyOf = [&](const std::array<SDL_Vertex, 4>& quad) {
        const SDL_Vertex corners[4] = {quad[0], quad[1], quad[2], quad[3]};
        return sdl_quirks::cellCopyOf(corners, 8, 6, target);
    };
    const std::optional<sdl_quirks::CellCopy> ownSize = copyOf(upright(2, 3, 10, 9, 0, 1));
    ASSERT_TRUE(ownSize);
    EXPECT_FALSE(ownSize->scaled);
    EXPECT_FALSE(copyOf(upright(-4, 3, 12, 15, 0, 1))) << "reaching out of the target";
    EXPECT_FALSE(copyOf(upright(2, 3, 18, 15, 1, 0))) << "flipped";
    std::array<SDL_Vertex, 4> turned = upright(2, 3, 18, 15, 0, 1);
    turned[2].position.x += 3;
    EXPECT_FALSE(copyOf(turned)) << "turned";
    std::array<SDL_Vertex, 4> shaded = upright(2, 3, 18, 15, 0, 1);
    shaded[1].color.g = 10;
    EXPECT_FALSE(copyOf(shaded)) << "of two colours";
}

}  // namespace
}  // namespace engine
