/*
 * Paints the demo's pictures in memory and hands them to the engine as textures. recipe turns a
 * DemoPicture into a name, a size and a stack of shapes, each a colour with a test for whether a
 * point lies inside. paint samples those tests to get RGBA bytes, and makeDemoPicture runs the two
 * in turn. Each call paints afresh; nothing is cached here.
 */
#include "desktop/demo/demo_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/texture.h"

namespace desktop::demo {
namespace {

// One shape of a picture: where it covers (picture pixels, origin top left) and its colour.
struct Shape {
    std::function<bool(engine::Vec2)> covers;
    engine::Color4B color;
};

// Paints the shapes in order, later ones on top, with 4 x 4 samples a pixel for smooth edges.
std::vector<unsigned char> paint(int size, const std::vector<Shape>& shapes) {
    constexpr int kSamples = 4;
    // Zero-filled, so a pixel no shape touches stays fully transparent.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<float, 4> sum{};  // premultiplied
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const engine::Vec2 at{x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples};
                    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
                        if (!shape->covers(at)) continue;
                        const float alpha = shape->color.a / 255.0f;
                        sum[0] += shape->color.r * alpha;
                        sum[1] += shape->color.g * alpha;
                        sum[2] += shape->color.b * alpha;
                        sum[3] += alpha;
                        break;
                    }
                }
            }
            unsigned char* pixel = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            const float coverage = sum[3];
            // Also keeps the divisions below from dividing by zero.
            if (coverage <= 0.0f) continue;
            for (int channel = 0; channel < 3; ++channel) {
                // Dividing by the summed alpha undoes the weighting, so edge pixels keep the
                // shape's full colour. With 8 of 16 samples hit by an opaque shape of red 232, the
                // sum 1856 / 8 gives 232 again, and alpha becomes 127.5, rounded to 128.
                pixel[channel] = static_cast<unsigned char>(std::lround(sum[channel] / coverage));
            }
            pixel[3] = static_cast<unsigned char>(std::lround(255.0f * coverage / (kSamples * kSamples)));
        }
    }
    return rgba;
}

std::function<bool(engine::Vec2)> disc(engine::Vec2 centre, float radius) {
    return [=](engine::Vec2 p) { return p.distance(centre) <= radius; };
}

// A convex or star-shaped outline, by the even-odd rule.
std::function<bool(engine::Vec2)> polygon(std::vector<engine::Vec2> corners) {
    return [corners = std::move(corners)](engine::Vec2 p) {
        bool inside = false;
        // j trails i by one and starts at the last corner, so the first edge tested closes the
        // outline.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const engine::Vec2 a = corners[i];
            const engine::Vec2 b = corners[j];
            // The first test lets through just the edges that cross the point's height, which also
            // rules out a.y == b.y and a division by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}

std::function<bool(engine::Vec2)> roundedSquare(float from, float to, float radius) {
    return [=](engine::Vec2 p) {
        // The nearest point of the inner square is the centre to measure from. For 3, 197 and 36
        // that square spans 39 to 161: (5, 5) is about 48 from (39, 39), more than 36, so the
        // corner is cut off.
        const float cx = std::clamp(p.x, from + radius, to - radius);
        const float cy = std::clamp(p.y, from + radius, to - radius);
        return p.x >= from && p.x <= to && p.y >= from && p.y <= to && p.distance({cx, cy}) <= radius;
    };
}

std::vector<engine::Vec2> starCorners(engine::Vec2 centre, float outer, float inner) {
    std::vector<engine::Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the radii. The -0.5 starts at -90
        // degrees, which points up since y grows downwards: for the larger star, (64, 6).
        const float angle = static_cast<float>(std::numbers::pi) * (i / 5.0f - 0.5f);
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return corners;
}

struct PictureRecipe {
    const char* fileName;
    int size;
    std::vector<Shape> shapes;
};

PictureRecipe recipe(DemoPicture picture) {
    switch (picture) {
        case DemoPicture::Ball:
            return {"demo/ball",
                    96,
                    {{disc({48, 48}, 45), {160, 38, 32, 255}},
                     {disc({48, 48}, 41), {232, 67, 58, 255}},
                     {disc({34, 32}, 10), {255, 255, 255, 140}}}};
        case DemoPicture::Star:
            return {"demo/star",
                    128,
                    {{polygon(starCorners({64, 68}, 62, 26)), {201, 138, 0, 255}},
                     {polygon(starCorners({64, 68}, 55, 22)), {255, 201, 40, 255}}}};
        case DemoPicture::Tile:
            // Tile is built after the switch, so every path returns a recipe.
            break;
    }
    return {"demo/tile",
            200,
            {{roundedSquare(3, 197, 36), {31, 78, 163, 255}},
             {roundedSquare(9, 191, 30), {58, 123, 232, 255}},
             {polygon({{75, 55}, {150, 100}, {75, 145}}), {255, 255, 255, 255}}}};
}

}  // namespace

std::shared_ptr<engine::Texture> makeDemoPicture(DemoPicture picture) {
    const PictureRecipe made = recipe(picture);
    const std::vector<unsigned char> rgba = paint(made.size, made.shapes);
    return engine::Texture::createFromPixels(rgba.data(), made.size, made.size, made.fileName);
}

}  // namespace desktop::demo
