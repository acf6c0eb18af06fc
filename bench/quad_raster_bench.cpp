// The renderer's own pixel loops: a sparkle of the main menu's background (a 64 x 64 picture
// drawn 18 to 60 pixels across, turned) and a title swollen by a third (an upright stretched
// copy), blended over a tile of the frame.
// Run: build/release/bench/quillory_bench_quad_raster

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/quad_raster.h"

namespace engine {
namespace {

constexpr int kPicture = 64;

// A round soft spot, clear at its corners, as a sparkle is.
std::vector<std::uint32_t> sparkle() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPicture) * kPicture);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            const double dx = x + 0.5 - kPicture / 2.0, dy = y + 0.5 - kPicture / 2.0;
            const double fall = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / (kPicture / 2.0));
            const auto a = static_cast<std::uint32_t>(255 * fall);
            pixels[static_cast<std::size_t>(y) * kPicture + x] = (a << 24) | 0xFFE0A0u;
        }
    return pixels;
}

void TurnedSparkle(benchmark::State& state) {
    const double side = static_cast<double>(state.range(0));
    const std::vector<std::uint32_t> picture = sparkle();
    const SDL_Rect area{100, 100, 96, 96};
    std::vector<std::uint32_t> tile(static_cast<std::size_t>(area.w) * area.h, 0xFF2040A0u);
    const SDL_Color colour{255, 200, 90, 230};
    double angle = 0.3;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        angle += 0.01;
        const double c = std::cos(angle) * side / 2, s = std::sin(angle) * side / 2;
        const double cx = 148.3, cy = 147.7;
        const SDL_Vertex corners[4] = {
            {{float(cx - c + s), float(cy - s - c)}, colour, {0, 0}},
            {{float(cx + c + s), float(cy + s - c)}, colour, {1, 0}},
            {{float(cx + c - s), float(cy + s + c)}, colour, {1, 1}},
            {{float(cx - c - s), float(cy - s + c)}, colour, {0, 1}},
        };
        rasterizeQuad(corners, {picture.data(), kPicture, kPicture}, colour, PixelBlend::Blend,
                      {tile.data(), area});
        benchmark::DoNotOptimize(tile.data());
        pixels += static_cast<std::int64_t>(side * side);
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(TurnedSparkle)->Arg(18)->Arg(44)->Arg(60);

// A picture with soft edges, clear around and opaque inside, as a title is.
std::vector<std::uint32_t> title(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            const std::uint32_t a = edge < 8    ? 0u
                                    : edge < 12 ? static_cast<std::uint32_t>(edge - 8) * 60
                                                : 255u;
            pixels[static_cast<std::size_t>(y) * width + x] =
                (a << 24) | ((x * 3u & 0xFFu) << 16) | (y & 0xFFu);
        }
    return pixels;
}

void StretchedTitle(benchmark::State& state) {
    constexpr int kWide = 120, kHigh = 100;
    const std::vector<std::uint32_t> picture = title(kWide, kHigh);
    const SDL_Rect area{0, 0, 128, 128};
    std::vector<std::uint32_t> tile(static_cast<std::size_t>(area.w) * area.h, 0xFF2040A0u);
    const SDL_Color colour{255, 255, 255, static_cast<Uint8>(state.range(0))};
    const ScaledCopy copy{{0, 0, 156, 130}, {0, 0, kWide, kHigh}};
    for (auto _ : state) {
        copyScaled(copy, {picture.data(), kWide, kHigh}, colour, PixelBlend::Blend, {tile.data(), area});
        benchmark::DoNotOptimize(tile.data());
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(state.iterations()) * area.w * area.h,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(StretchedTitle)->Arg(255)->Arg(200);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
