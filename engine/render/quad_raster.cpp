#include "engine/render/quad_raster.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Point {
    double x, y;
};

// The edge from one corner to the next as a line through the plane: value(p) is positive on the
// triangle's side of it. The value is worked out from the edge's two ends taken in one order
// whichever triangle asks, so the two triangles on either side of an edge find exactly opposite
// values at every pixel centre, and a centre on the edge (value 0) goes to just one of them: the
// one for which the edge is a top edge (flat, the triangle below it) or a left one.
class Edge {
  public:
    Edge(Point from, Point to, double orientation) {
        const bool swapped = to.x < from.x || (to.x == from.x && to.y < from.y);
        origin = swapped ? to : from;
        const Point end = swapped ? from : to;
        dx = end.x - origin.x;
        dy = end.y - origin.y;
        sign = (swapped ? -1.0 : 1.0) * orientation;
        // The outward normal is sign * (dy, -dx).
        const double normalX = sign * dy;
        const double normalY = -sign * dx;
        takesTies = normalX < 0 || (normalX == 0 && normalY < 0);
    }
    double value(double x, double y) const { return sign * (dx * (y - origin.y) - dy * (x - origin.x)); }
    bool holds(double value) const { return value > 0 || (value == 0 && takesTies); }

  private:
    Point origin{};
    double dx = 0, dy = 0;
    double sign = 1;
    bool takesTies = false;
};

struct Channels {
    std::uint32_t a, r, g, b;
};

Channels channelsOf(std::uint32_t argb) {
    return {argb >> 24, (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu};
}

std::uint32_t packed(const Channels& c) {
    return (c.a << 24) | (c.r << 16) | (c.g << 8) | c.b;
}

std::uint32_t over(std::uint32_t texel, SDL_Color colour, PixelBlend blend, std::uint32_t under) {
    Channels s = channelsOf(texel);
    s.r = s.r * colour.r / 255;
    s.g = s.g * colour.g / 255;
    s.b = s.b * colour.b / 255;
    s.a = s.a * colour.a / 255;
    if (blend == PixelBlend::None) return packed(s);
    Channels d = channelsOf(under);
    if ((blend == PixelBlend::Blend || blend == PixelBlend::Add) && s.a < 255) {
        s.r = s.r * s.a / 255;
        s.g = s.g * s.a / 255;
        s.b = s.b * s.a / 255;
    }
    const std::uint32_t clear = 255 - s.a;
    switch (blend) {
        case PixelBlend::Blend:
            d = {s.a + clear * d.a / 255, s.r + clear * d.r / 255, s.g + clear * d.g / 255,
                 s.b + clear * d.b / 255};
            break;
        case PixelBlend::Add:
            d = {d.a, std::min(255u, s.r + d.r), std::min(255u, s.g + d.g), std::min(255u, s.b + d.b)};
            break;
        case PixelBlend::Mod:
            d = {d.a, s.r * d.r / 255, s.g * d.g / 255, s.b * d.b / 255};
            break;
        case PixelBlend::Mul:
            d = {std::min(255u, (s.a * d.a + d.a * clear) / 255),
                 std::min(255u, (s.r * d.r + d.r * clear) / 255),
                 std::min(255u, (s.g * d.g + d.g * clear) / 255),
                 std::min(255u, (s.b * d.b + d.b * clear) / 255)};
            break;
        case PixelBlend::None:
            break;
    }
    return packed(d);
}

bool isFinite(const SDL_Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.tex_coord.x) &&
           std::isfinite(v.tex_coord.y);
}

// The pixel columns or rows whose centres may lie between low and high, within [first, end).
std::pair<int, int> centresBetween(double low, double high, int first, int end) {
    const double from = std::clamp(std::ceil(low - 0.5), double(first), double(end));
    const double to = std::clamp(std::floor(high - 0.5) + 1, double(first), double(end));
    return {static_cast<int>(from), static_cast<int>(to)};
}

void rasterizeTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                       const HeldPixels& picture, SDL_Color colour, PixelBlend blend, const PixelArea& into) {
    const Point pa{a.position.x, a.position.y}, pb{b.position.x, b.position.y},
        pc{c.position.x, c.position.y};
    const double area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
    if (!(std::abs(area) > 0) || !std::isfinite(area)) return;
    const double orientation = area > 0 ? 1.0 : -1.0;
    // Each edge faces the corner across from it; its value there, over the area, is that
    // corner's weight.
    const Edge facingA(pb, pc, orientation), facingB(pc, pa, orientation), facingC(pa, pb, orientation);
    const double perArea = 1.0 / std::abs(area);
    const double w = picture.width, h = picture.height;
    const double ua = a.tex_coord.x * w, ub = b.tex_coord.x * w, uc = c.tex_coord.x * w;
    const double va = a.tex_coord.y * h, vb = b.tex_coord.y * h, vc = c.tex_coord.y * h;

    const SDL_Rect& area_ = into.area;
    const auto [x0, x1] = centresBetween(std::min({pa.x, pb.x, pc.x}), std::max({pa.x, pb.x, pc.x}), area_.x,
                                         area_.x + area_.w);
    const auto [y0, y1] = centresBetween(std::min({pa.y, pb.y, pc.y}), std::max({pa.y, pb.y, pc.y}), area_.y,
                                         area_.y + area_.h);
    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        std::uint32_t* row = into.pixels + static_cast<std::ptrdiff_t>(y - area_.y) * area_.w - area_.x;
        for (int x = x0; x < x1; ++x) {
            const double cx = x + 0.5;
            const double ea = facingA.value(cx, cy);
            if (!facingA.holds(ea)) continue;
            const double eb = facingB.value(cx, cy);
            if (!facingB.holds(eb)) continue;
            const double ec = facingC.value(cx, cy);
            if (!facingC.holds(ec)) continue;
            const double u = (ea * ua + eb * ub + ec * uc) * perArea;
            const double v = (ea * va + eb * vb + ec * vc) * perArea;
            const int texelX = std::clamp(static_cast<int>(std::floor(u)), 0, picture.width - 1);
            const int texelY = std::clamp(static_cast<int>(std::floor(v)), 0, picture.height - 1);
            const std::uint32_t texel =
                picture.pixels[static_cast<std::ptrdiff_t>(texelY) * picture.width + texelX];
            row[x] = over(texel, colour, blend, row[x]);
        }
    }
}

}  // namespace

std::optional<PixelBlend> pixelBlendOf(SDL_BlendMode mode) {
    switch (mode) {
        case SDL_BLENDMODE_NONE:
            return PixelBlend::None;
        case SDL_BLENDMODE_BLEND:
            return PixelBlend::Blend;
        case SDL_BLENDMODE_ADD:
            return PixelBlend::Add;
        case SDL_BLENDMODE_MOD:
            return PixelBlend::Mod;
        case SDL_BLENDMODE_MUL:
            return PixelBlend::Mul;
        default:
            return std::nullopt;
    }
}

std::optional<SDL_Rect> quadRasterBounds(const SDL_Vertex (&corners)[4], const SDL_Rect& clip) {
    for (const SDL_Vertex& corner : corners)
        if (!isFinite(corner)) return std::nullopt;
    const auto [left, right] = std::minmax(
        {corners[0].position.x, corners[1].position.x, corners[2].position.x, corners[3].position.x});
    const auto [top, bottom] = std::minmax(
        {corners[0].position.y, corners[1].position.y, corners[2].position.y, corners[3].position.y});
    const auto [x0, x1] = centresBetween(left, right, clip.x, clip.x + clip.w);
    const auto [y0, y1] = centresBetween(top, bottom, clip.y, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void rasterizeQuad(const SDL_Vertex (&corners)[4], const HeldPixels& picture, SDL_Color colour,
                   PixelBlend blend, const PixelArea& into) {
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 || !into.pixels) return;
    if (into.area.w <= 0 || into.area.h <= 0) return;
    for (const SDL_Vertex& corner : corners)
        if (!isFinite(corner)) return;
    rasterizeTriangle(corners[0], corners[1], corners[2], picture, colour, blend, into);
    rasterizeTriangle(corners[0], corners[2], corners[3], picture, colour, blend, into);
}

}  // namespace engine
