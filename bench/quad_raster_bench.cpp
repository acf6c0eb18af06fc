// The renderer's own pixel loop for a turned picture: a sparkle of the main menu's background
// (a 64 x 64 picture drawn 18 to 60 pixels across, turned) blended over a tile of the frame.
// Run: build/release/bench/quillory_bench_quad_raster

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
