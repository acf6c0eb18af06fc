#include "engine/render/quad_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/quad_cut.h"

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
        // Where the line crosses the centres of row y, less half a pixel, is crossingAtTop +
        // crossingStep * y: the column past which pixels have their centres past the line.
        if (dy != 0) {
            crossingStep = dx / dy;
            crossingAtTop = origin.x + crossingStep * (0.5 - origin.y) - 0.5;
            trusted = std::abs(origin.x) < kModest && std::abs(origin.y) < kModest &&
                      std::abs(end.x) < kModest && std::abs(end.y) < kModest;
        }
    }
    double value(double x, double y) const { return sign * (dx * (y - origin.y) - dy * (x - origin.x)); }
    bool holds(double value) const { return value > 0 || (value == 0 && takesTies); }
    bool holdsPixel(int x, int y) const { return holds(value(x + 0.5, y + 0.5)); }

    // The pixels of row y from first to end (not included) whose centres lie on the triangle's
    // side, a run since the value changes steadily along the row: found where the line crosses
    // the row, then settled by the exact test of the pixels there (which the crossing, but for
    // rounding, already names: one test on either side of it).
    std::pair<int, int> runIn(int y, int first, int end) const {
        if (first >= end) return {first, first};
        const double slope = -sign * dy;  // how the value changes from one pixel to the next
        if (slope == 0) return holdsPixel(first, y) ? std::pair{first, end} : std::pair{first, first};
        // Pixel centres past this column index lie past the crossing.
        const double crossing = crossingAtTop + crossingStep * y;
        if (trusted) {
            if (const std::optional<int> edge = firstPast(crossing, first, end))
                return slope > 0 ? std::pair{*edge, end} : std::pair{first, *edge};
        }
        // Near a centre the exact test settles it, from the first pixel past the crossing.
        const double held = std::clamp(crossing, double(first), double(end));
        auto edge = static_cast<int>(held);
        edge += edge < held;
        if (slope > 0) {
            // The run goes on to the end of the row from its first pixel.
            while (edge > first && holdsPixel(edge - 1, y)) --edge;
            while (edge < end && !holdsPixel(edge, y)) ++edge;
            return {edge, end};
        }
        while (edge < end && holdsPixel(edge, y)) ++edge;
        while (edge > first && !holdsPixel(edge - 1, y)) --edge;
        return {first, edge};
    }

  private:
    // Farther than this from every pixel centre, the crossing found tells the pixels on either
    // side of it as the exact test does: for an edge whose ends lie within kModest pixels of the
    // origin, the rounding of either is some 10^-10 of a pixel.
    static constexpr double kMargin = 1.0 / 1024, kModest = 1 << 20;

    // The first pixel of [first, end) whose centre lies past the crossing (end when none does),
    // when no centre lies within the margin of it.
    static std::optional<int> firstPast(double crossing, int first, int end) {
        if (crossing < first - kMargin) return first;
        if (crossing > end - 1 + kMargin) return end;
        auto past = static_cast<int>(crossing);
        past += past < crossing;
        if (past - crossing > kMargin && crossing - (past - 1) > kMargin) return past;
        return std::nullopt;
    }

    Point origin{};
    double dx = 0, dy = 0;
    double sign = 1;
    double crossingStep = 0, crossingAtTop = 0;
    bool takesTies = false;
    bool trusted = false;  // whether the crossing found may settle a row without the exact test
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

// Two pixels' channels in 16-bit lanes (blue, green, red, alpha of the first, then the second):
// the arithmetic of all eight goes at once, a lane holding a product of two channels.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using LaneBytes = std::uint8_t __attribute__((vector_size(8)));
using WideBytes = std::uint8_t __attribute__((vector_size(16)));
using LaneHalves = std::uint64_t __attribute__((vector_size(16)));

// Each byte of the two pixels set beside a zero byte: one unpack of the bytes with zeros.
Lanes widened(std::uint32_t first, std::uint32_t second) {
    const std::uint64_t both = first | static_cast<std::uint64_t>(second) << 32;
    const auto bytes = reinterpret_cast<WideBytes>(LaneHalves{both, 0});
    const WideBytes zeros{};
    return reinterpret_cast<Lanes>(
        __builtin_shufflevector(bytes, zeros, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

void narrowed(Lanes lanes, std::uint32_t* two) {
    const LaneBytes bytes = __builtin_convertvector(lanes, LaneBytes);
    std::memcpy(two, &bytes, sizeof bytes);
}

// Each lane divided by 255, rounded down: x / 255 for every x up to 255 * 255. Where the processor
// keeps the high half of a product of two lanes in one step, x * 0x8081 / 2^23 gives the same
// for every 16-bit x, in two steps instead of four.
Lanes by255(Lanes lanes) {
#if defined(__SSE2__)
    const __m128i high =
        _mm_mulhi_epu16(reinterpret_cast<__m128i>(lanes), _mm_set1_epi16(static_cast<short>(0x8081)));
    return reinterpret_cast<Lanes>(high) >> 7;
#else
    return (lanes + 1 + (lanes >> 8)) >> 8;
#endif
}

// Each pixel's alpha in all four of its lanes.
Lanes alphaOf(Lanes lanes) {
    return __builtin_shufflevector(lanes, lanes, 3, 3, 3, 3, 7, 7, 7, 7);
}

using Quad32 = std::uint32_t __attribute__((vector_size(16)));

// Texels as ARGB8888: four at once, when red comes first in them.
template <bool redFirst>
Quad32 inPixelOrder(Quad32 texels) {
    if constexpr (!redFirst) return texels;
    return (texels & 0xFF00FF00u) | ((texels >> 16) & 0xFFu) | ((texels & 0xFFu) << 16);
}

// over<PixelBlend::Blend> for texels of one colour, two at a time: the same arithmetic, the same
// pixels. A clear texel works out to the pixel under it and an opaque one in no colour to itself,
// so none needs a test; a group of clear ones is passed over and a group of opaque ones in no
// colour copied. Texels with red first (ABGR8888) are taken as they are, their red and blue
// lanes swapped once widened; alpha is their top byte either way.
template <bool redFirst = false>
class BlendOfTwo {
  public:
    explicit BlendOfTwo(SDL_Color colour)
        : tint{colour.b, colour.g, colour.r, colour.a, colour.b, colour.g, colour.r, colour.a},
          alpha(colour.a),
          white(colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255) {}

    // Whether texels whose bits, or'd together, are these put nothing over what is under them.
    bool passesOver(std::uint32_t texelsOred) const { return (texelsOred >> 24) * alpha < 255; }
    // Whether texels whose bits, and'ed together, are these show as they are.
    bool copies(std::uint32_t texelsAnded) const { return white && texelsAnded >= 0xFF000000u; }

    // The first texel over under[0], the second over under[1].
    void put(std::uint32_t first, std::uint32_t second, std::uint32_t* under) const {
        if (passesOver(first | second)) return;
        if (copies(first & second)) {
            const Quad32 both = inPixelOrder<redFirst>(Quad32{first, second, 0, 0});
            under[0] = both[0];
            under[1] = both[1];
            return;
        }
        blend(first, second, under);
    }

    // The same without a test: for texels that are seldom all clear or all opaque together, whose
    // tests would guess wrong as often as right.
    void blend(std::uint32_t first, std::uint32_t second, std::uint32_t* under) const {
        Lanes texels = widened(first, second);
        if constexpr (redFirst) texels = __builtin_shufflevector(texels, texels, 2, 1, 0, 3, 6, 5, 4, 7);
        const Lanes s = by255(texels * tint);
        const Lanes alphas = alphaOf(s);
        // Alpha is kept as it is: multiplied by 255 and divided by it again.
        const Lanes keepAlpha = {0, 0, 0, 255, 0, 0, 0, 255};
        const Lanes premultiplied = by255(s * (alphas | keepAlpha));
        narrowed(premultiplied + by255(widened(under[0], under[1]) * (255 - alphas)), under);
    }

    // Texels from next(), one a pixel, over `count` pixels from `pixels` on, each blended.
    template <class NextTexel>
    void blendRun(const NextTexel& next, std::uint32_t* pixels, int count) const {
        // Four at a time: the two pairs' arithmetic goes on side by side.
        int i = 0;
        for (; i + 3 < count; i += 4) {
            const std::uint32_t t0 = next(), t1 = next(), t2 = next(), t3 = next();
            blend(t0, t1, pixels + i);
            blend(t2, t3, pixels + i + 2);
        }
        inPairs(next, pixels, i, count,
                [this](std::uint32_t first, std::uint32_t second, std::uint32_t* under) {
                    blend(first, second, under);
                });
    }

    // The same, passing over groups of clear texels and copying groups of opaque ones: for
    // pictures mostly of either, in runs.
    template <class NextTexel>
    void putRun(const NextTexel& next, std::uint32_t* pixels, int count) const {
        int i = 0;
        for (; i + 3 < count; i += 4) {
            const std::uint32_t t0 = next(), t1 = next(), t2 = next(), t3 = next();
            if (passesOver(t0 | t1 | t2 | t3)) continue;
            if (copies(t0 & t1 & t2 & t3)) {
                const Quad32 four = inPixelOrder<redFirst>(Quad32{t0, t1, t2, t3});
                std::memcpy(pixels + i, &four, sizeof four);
                continue;
            }
            put(t0, t1, pixels + i);
            put(t2, t3, pixels + i + 2);
        }
        inPairs(next, pixels, i, count,
                [this](std::uint32_t first, std::uint32_t second, std::uint32_t* under) {
                    put(first, second, under);
                });
    }

  private:
    // Pixels i to count two at a time through putTwo(first texel, second texel, the two pixels),
    // an odd last one beside a spare.
    template <class NextTexel, class PutTwo>
    static void inPairs(const NextTexel& next, std::uint32_t* pixels, int i, int count,
                        const PutTwo& putTwo) {
        for (; i + 1 < count; i += 2) {
            const std::uint32_t first = next(), second = next();
            putTwo(first, second, pixels + i);
        }
        if (i < count) {
            std::uint32_t under[2] = {pixels[i], 0};
            putTwo(next(), 0, under);
            pixels[i] = under[0];
        }
    }

    Lanes tint;
    std::uint32_t alpha;
    bool white;
};

template <PixelBlend blend>
std::uint32_t over(std::uint32_t texel, SDL_Color colour, std::uint32_t under) {
    Channels s = channelsOf(texel);
    s.r = s.r * colour.r / 255;
    s.g = s.g * colour.g / 255;
    s.b = s.b * colour.b / 255;
    s.a = s.a * colour.a / 255;
    if constexpr (blend == PixelBlend::None) return packed(s);
    Channels d = channelsOf(under);
    if ((blend == PixelBlend::Blend || blend == PixelBlend::Add) && s.a < 255) {
        s.r = s.r * s.a / 255;
        s.g = s.g * s.a / 255;
        s.b = s.b * s.a / 255;
    }
    const std::uint32_t clear = 255 - s.a;
    switch (blend) {  // one case a build of the template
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

// The nearest whole number, a half away from zero, as llround gives it, without a call; held
// within 2^62 either way.
std::int64_t roundedToWhole(double value) {
    constexpr double kFarthest = 0x1p62;
    const double held = std::clamp(value, -kFarthest, kFarthest);
    auto whole = static_cast<std::int64_t>(held);
    // Exact: below 2^53 both have the same binary places, above it the value is whole.
    const double rest = held - static_cast<double>(whole);
    whole += static_cast<std::int64_t>(rest >= 0.5) - static_cast<std::int64_t>(rest <= -0.5);
    return whole;
}

// The pixel columns or rows whose centres may lie between low and high, within [first, end).
std::pair<int, int> centresBetween(double low, double high, int first, int end) {
    const double from = std::clamp(std::ceil(low - 0.5), double(first), double(end));
    const double to = std::clamp(std::floor(high - 0.5) + 1, double(first), double(end));
    return {static_cast<int>(from), static_cast<int>(to)};
}

// Twice the signed area of the triangle a b c.
double doubleArea(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

Point pointOf(const SDL_Vertex& corner) {
    return {corner.position.x, corner.position.y};
}

// A convex shape of three or four corners in order around it, of one orientation (a triangle,
// or a parallelogram): each pixel whose centre lies inside every edge shows the texel that the
// map of the first three corners' texture coordinates gives its centre. A parallelogram drawn
// at once finds each row's run once, where two triangles would each find their part of it.
template <PixelBlend blend, std::size_t sides>
void rasterizeConvex(const std::array<const SDL_Vertex*, sides>& corners, const HeldPixels& picture,
                     SDL_Color colour, const PixelArea& into) {
    const SDL_Vertex &a = *corners[0], &b = *corners[1], &c = *corners[2];
    const Point pa = pointOf(a), pb = pointOf(b), pc = pointOf(c);
    const double area = doubleArea(pa, pb, pc);
    if (!(std::abs(area) > 0) || !std::isfinite(area)) return;
    const double orientation = area > 0 ? 1.0 : -1.0;
    const auto edges = [&]<std::size_t... i>(std::index_sequence<i...>) {
        return std::array<Edge, sides>{
            Edge{pointOf(*corners[i]), pointOf(*corners[(i + 1) % sides]), orientation}...};
    }
    (std::make_index_sequence<sides>());
    // The texel coordinates change steadily across the shape: their steps along x and y.
    const double w = picture.width, h = picture.height;
    const double ua = a.tex_coord.x * w, ub = b.tex_coord.x * w, uc = c.tex_coord.x * w;
    const double va = a.tex_coord.y * h, vb = b.tex_coord.y * h, vc = c.tex_coord.y * h;
    const double e1x = pb.x - pa.x, e1y = pb.y - pa.y, e2x = pc.x - pa.x, e2y = pc.y - pa.y;
    const double dudx = ((ub - ua) * e2y - (uc - ua) * e1y) / area;
    const double dudy = ((uc - ua) * e1x - (ub - ua) * e2x) / area;
    const double dvdx = ((vb - va) * e2y - (vc - va) * e1y) / area;
    const double dvdy = ((vc - va) * e1x - (vb - va) * e2x) / area;
    // A picture squeezed past this many texels a pixel is a sliver of nothing; coordinates past
    // the largest ones would not fit the fixed point below.
    constexpr double kMostTexelsAPixel = 65536, kLargestCoordinate = 1 << 20;
    for (const double step : {dudx, dudy, dvdx, dvdy})
        if (!(std::abs(step) <= kMostTexelsAPixel)) return;
    for (const double coordinate : {ua, ub, uc, va, vb, vc})
        if (!(std::abs(coordinate) <= kLargestCoordinate)) return;
    const int lastColumn = picture.width - 1, lastRow = picture.height - 1;
    // The texel coordinates along a row in fixed point, from the row's start at x = 0: a pixel's
    // coordinate depends on its place alone, whatever part of the row is drawn.
    constexpr double kOne = 4294967296.0;  // 32 bits of fraction
    const auto fixed = [](double value) { return roundedToWhole(value * kOne); };
    const std::int64_t uStep = fixed(dudx), vStep = fixed(dvdx);

    double left = pa.x, right = pa.x, top = pa.y, bottom = pa.y;
    for (const SDL_Vertex* corner : corners) {
        left = std::min(left, double{corner->position.x});
        right = std::max(right, double{corner->position.x});
        top = std::min(top, double{corner->position.y});
        bottom = std::max(bottom, double{corner->position.y});
    }
    const SDL_Rect& to = into.area;
    const auto [x0, x1] = centresBetween(left, right, to.x, to.x + to.w);
    const auto [y0, y1] = centresBetween(top, bottom, to.y, to.y + to.h);
    for (int y = y0; y < y1; ++y) {
        int from = x0, end = x1;
        for (const Edge& edge : edges) {
            const auto [first, last] = edge.runIn(y, from, end);
            from = first;
            end = last;
        }
        if (from >= end) continue;
        const double cy = y + 0.5;
        // At the centre of pixel 0 of the row.
        const std::int64_t uStart = fixed(ua + dudy * (cy - pa.y) + dudx * (0.5 - pa.x));
        const std::int64_t vStart = fixed(va + dvdy * (cy - pa.y) + dvdx * (0.5 - pa.x));
        std::uint32_t* row = into.pixels + (y - to.y) * into.rowStep() - to.x;
        std::int64_t u = uStart + uStep * from, v = vStart + vStep * from;
        const auto texelAt = [&] {
            const auto texelX = static_cast<int>(std::clamp<std::int64_t>(u >> 32, 0, lastColumn));
            const auto texelY = static_cast<int>(std::clamp<std::int64_t>(v >> 32, 0, lastRow));
            u += uStep;
            v += vStep;
            return picture.pixels[static_cast<std::ptrdiff_t>(texelY) * picture.width + texelX];
        };
        if constexpr (blend == PixelBlend::Blend) {
            // The coordinates change steadily along the row: when both its ends fall inside the
            // picture, so does every pixel between, and no texel needs clamping.
            const std::int64_t uLast = u + uStep * (end - 1 - from), vLast = v + vStep * (end - 1 - from);
            const auto inside = [](std::int64_t fixedCoordinate, int largestTexel) {
                return fixedCoordinate >= 0 && (fixedCoordinate >> 32) <= largestTexel;
            };
            const bool unclamped = inside(u, lastColumn) && inside(uLast, lastColumn) && inside(v, lastRow) &&
                                   inside(vLast, lastRow);
            const BlendOfTwo<> blending(colour);
            if (unclamped) {
                blending.blendRun(
                    [&] {
                        const std::uint32_t texel = picture.pixels[(v >> 32) * picture.width + (u >> 32)];
                        u += uStep;
                        v += vStep;
                        return texel;
                    },
                    row + from, end - from);
            } else {
                blending.blendRun(texelAt, row + from, end - from);
            }
            continue;
        }
        for (int x = from; x < end; ++x) {
            const std::uint32_t texel = texelAt();
            // A texel that puts nothing over what is under it is passed over.
            if constexpr (blend == PixelBlend::Add)
                if ((texel >> 24) * colour.a < 255) continue;
            row[x] = over<blend>(texel, colour, row[x]);
        }
    }
}

// 16.16 fixed point steps from one texel to the next over `pixels` pixels showing `texels`.
std::uint32_t scaledStep(int texels, int pixels) {
    return (static_cast<std::uint32_t>(texels) << 16) / static_cast<std::uint32_t>(pixels);
}

// Which texel from the first, pixel i from the first shows, stepping `step` (scaledStep) a pixel.
std::uint32_t texelOfPixel(std::uint32_t i, std::uint32_t step) {
    return (i * step + step / 2) >> 16;
}

// Asks for `count` bytes from `first` on to be brought into the caches before they are read.
void prefetched(const void* first, std::ptrdiff_t count) {
    constexpr std::ptrdiff_t kCacheLine = 64;
    const auto* bytes = static_cast<const char*>(first);
    for (std::ptrdiff_t at = 0; at < count + kCacheLine; at += kCacheLine) __builtin_prefetch(bytes + at);
}

template <PixelBlend blend, bool redFirst>
void copyScaledWith(const ScaledCopy& copy, const HeldPixels& picture, SDL_Color colour, const SDL_Rect& area,
                    const PixelArea& into) {
    const SDL_Rect& place = copy.place;
    const std::uint32_t stepX = scaledStep(copy.texels.w, place.w),
                        stepY = scaledStep(copy.texels.h, place.h);
    const auto firstColumn = static_cast<std::uint32_t>(area.x - place.x);
    const BlendOfTwo<redFirst> blending(colour);
    const auto texelRowOf = [&](int y) {
        return copy.texels.y + static_cast<int>(texelOfPixel(static_cast<std::uint32_t>(y - place.y), stepY));
    };
    // A frame's pictures come cold from memory: the texels of the next row are asked for while
    // this row is drawn.
    const std::uint32_t firstTexel = texelOfPixel(firstColumn, stepX);
    const std::uint32_t lastTexel = texelOfPixel(firstColumn + static_cast<std::uint32_t>(area.w) - 1, stepX);
    const std::ptrdiff_t rowBytes = (static_cast<std::ptrdiff_t>(lastTexel) - firstTexel + 1) *
                                    static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
    const auto texelRow = [&](int texelY) {
        return picture.pixels + static_cast<std::ptrdiff_t>(texelY) * picture.width + copy.texels.x;
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int texelY = texelRowOf(y);
        const std::uint32_t* texels = texelRow(texelY);
        if (y + 1 < area.y + area.h)
            if (const int nextY = texelRowOf(y + 1); nextY != texelY)
                prefetched(texelRow(nextY) + firstTexel, rowBytes);
        std::uint32_t* pixels = into.pixels + (y - into.area.y) * into.rowStep() + (area.x - into.area.x);
        std::uint32_t position = firstColumn * stepX + stepX / 2;  // texelOfPixel, as it steps
        const auto next = [&] {
            const std::uint32_t texel = texels[position >> 16];
            position += stepX;
            return texel;
        };
        if constexpr (blend == PixelBlend::Blend) {
            blending.putRun(next, pixels, area.w);
            continue;
        }
        for (int x = 0; x < area.w; ++x) {
            const std::uint32_t texel = inPixelOrder<redFirst>(Quad32{next(), 0, 0, 0})[0];
            // A clear texel puts nothing over what is under it.
            if constexpr (blend == PixelBlend::Add)
                if ((texel >> 24) * colour.a < 255) continue;
            pixels[x] = over<blend>(texel, colour, pixels[x]);
        }
    }
}

// Whether the quad is a parallelogram with its picture spread evenly over it (a picture moved,
// turned and scaled is one, but for the rounding of its corners): then the map of its first three
// corners gives the fourth's texture coordinates, and its two triangles turn the same way.
bool isParallelogram(const SDL_Vertex (&corners)[4], const HeldPixels& picture) {
    // Far less than a pixel or a texel: what the rounding of corners to floats leaves.
    constexpr double kSlack = 1.0 / 1024;
    const auto apart = [](float a0, float a1, float a2, float a3) {
        return std::abs(double{a0} + a2 - a1 - a3);
    };
    const SDL_Vertex &c0 = corners[0], &c1 = corners[1], &c2 = corners[2], &c3 = corners[3];
    if (!(apart(c0.position.x, c1.position.x, c2.position.x, c3.position.x) <= kSlack) ||
        !(apart(c0.position.y, c1.position.y, c2.position.y, c3.position.y) <= kSlack))
        return false;
    if (!(apart(c0.tex_coord.x, c1.tex_coord.x, c2.tex_coord.x, c3.tex_coord.x) * picture.width <= kSlack) ||
        !(apart(c0.tex_coord.y, c1.tex_coord.y, c2.tex_coord.y, c3.tex_coord.y) * picture.height <= kSlack))
        return false;
    const double first = doubleArea(pointOf(c0), pointOf(c1), pointOf(c2));
    const double second = doubleArea(pointOf(c0), pointOf(c2), pointOf(c3));
    return (first > 0 && second > 0) || (first < 0 && second < 0);
}

// Runs loop.operator()<mode>() for the mode given at run time: each loop is built once a mode, so
// that the blend is settled outside the pixels.
template <class Loop>
void withBlendBuilt(PixelBlend blend, const Loop& loop) {
    switch (blend) {
        case PixelBlend::None:
            return loop.template operator()<PixelBlend::None>();
        case PixelBlend::Blend:
            return loop.template operator()<PixelBlend::Blend>();
        case PixelBlend::Add:
            return loop.template operator()<PixelBlend::Add>();
        case PixelBlend::Mod:
            return loop.template operator()<PixelBlend::Mod>();
        case PixelBlend::Mul:
            return loop.template operator()<PixelBlend::Mul>();
    }
}

}  // namespace

void copyScaled(const ScaledCopy& copy, const HeldPixels& picture, SDL_Color colour, PixelBlend blend,
                const PixelArea& into) {
    const SDL_Rect& place = copy.place;
    const SDL_Rect& texels = copy.texels;
    if (!picture.pixels || !into.pixels || place.w <= 0 || place.h <= 0 || texels.w <= 0 || texels.h <= 0)
        return;
    if (texels.x < 0 || texels.y < 0 || texels.x + texels.w > picture.width ||
        texels.y + texels.h > picture.height)
        return;
    // Steps past 16 bits of whole texels would not fit the fixed point.
    if (texels.w >= 1 << 15 || texels.h >= 1 << 15) return;
    SDL_Rect area{};
    if (!SDL_IntersectRect(&place, &into.area, &area)) return;
    const auto in = [&]<PixelBlend mode>() {
        if (picture.redFirst)
            copyScaledWith<mode, true>(copy, picture, colour, area, into);
        else
            copyScaledWith<mode, false>(copy, picture, colour, area, into);
    };
    withBlendBuilt(blend, in);
}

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
    const auto [left, right, top, bottom] = cornerBounds(corners);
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
    const bool atOnce = isParallelogram(corners, picture);
    const auto draw = [&]<PixelBlend mode>() {
        if (atOnce) {
            rasterizeConvex<mode, 4>({&corners[0], &corners[1], &corners[2], &corners[3]}, picture, colour,
                                     into);
            return;
        }
        rasterizeConvex<mode, 3>({&corners[0], &corners[1], &corners[2]}, picture, colour, into);
        rasterizeConvex<mode, 3>({&corners[0], &corners[2], &corners[3]}, picture, colour, into);
    };
    withBlendBuilt(blend, draw);
}

}  // namespace engine
