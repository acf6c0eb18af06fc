// One pixel hit test on a 2048 x 1536 window: clipped to the pixel it reads, and the whole-target
// way it must agree with (checked on a grid of points before timing); and the test of a quick
// finger's stretch between two events. Run: scripts/perf/touch

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/files/resource_files.h"
#include "engine/platform/engine_start.h"
#include "toolkit/pixel_collision.h"
#include "tracing/data/dot_layout.h"
#include "tracing/data/glyph_placement.h"

namespace game {

namespace {

tracing::GlyphPlacement capitalPlacement() {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    return {tracing::GlyphSet::capital, {window.width, window.height}};
}

// A capital A's first dot picture on a tracing screen of a 2048 x 1536 window.
class DotOnScreen {
  public:
    DotOnScreen() {
        engine::startHeadless(2048, 1536);
        engine::resourceFiles().setResourceDirectory(QUILLORY_BENCH_RES_DIR);
        engine::resourceFiles().addSearchPath("res");
        engine::Director& director = engine::Director::getInstance();
        director.runWithScene(engine::Scene::create());
        director.step(0.0f);
        screen = director.getCurrentScene()->addChild(engine::Node::create());
        dotSprite = screen->addChild(engine::Sprite::create("character_1_2_1.png"), -1);
        if (dotSprite) {
            const tracing::GlyphPlacement placement = capitalPlacement();
            dotSprite->setPosition(placement.pictureCentre().x, placement.pictureCentre().y);
            dotSprite->setScale(placement.scale());
        }
        director.step(1.0f / 60.0f);
    }
    ~DotOnScreen() { engine::stopEngine(); }

    engine::Sprite* dot() const { return dotSprite; }

  private:
    engine::Node* screen = nullptr;
    engine::Sprite* dotSprite = nullptr;
};

// Where the first dot of the capital A lies on the window.
engine::Vec2 dotCentre() {
    const tracing::DesignPoint dot =
        capitalPlacement().toWindow(tracing::dotPoint(tracing::GlyphSet::capital, 1, 1));
    return {dot.x, dot.y};
}

// Before timing: how the two ways answer at every point of a 41 x 41 grid, 6 pixels apart, over
// the dot and the transparent picture round it (counters: points compared, on the dot, and
// answered differently).
void compareBothWays(engine::Sprite* dot, benchmark::State& state) {
    PixelCollision* collision = PixelCollision::getInstance();
    const engine::Vec2 centre = dotCentre();
    int compared = 0, hits = 0, differing = 0;
    for (int row = -20; row <= 20; ++row) {
        for (int column = -20; column <= 20; ++column) {
            const engine::Vec2 point(centre.x + column * 6.0f + 0.3f, centre.y + row * 6.0f + 0.6f);
            const bool clipped = collision->collidesWithPoint(dot, point);
            ++compared;
            hits += clipped ? 1 : 0;
            differing += clipped != collision->collidesWithPointUnclipped(dot, point) ? 1 : 0;
        }
    }
    state.counters["points_compared"] = compared;
    state.counters["points_on_the_dot"] = hits;
    state.counters["points_differing"] = differing;
}

template <bool kClipped>
void hitTest(benchmark::State& state) {
    DotOnScreen setting;
    if (!setting.dot()) {
        state.SkipWithError("the dot picture is missing: build the quillory_res target");
        return;
    }
    PixelCollision* collision = PixelCollision::getInstance();
    const engine::Vec2 point = dotCentre();
    compareBothWays(setting.dot(), state);
    for (auto _ : state) {
        const bool hit = kClipped ? collision->collidesWithPoint(setting.dot(), point)
                                  : collision->collidesWithPointUnclipped(setting.dot(), point);
        benchmark::DoNotOptimize(hit);
    }
}

void ClippedToOnePixel(benchmark::State& state) {
    hitTest<true>(state);
}
void WholeTarget(benchmark::State& state) {
    hitTest<false>(state);
}

// The stretch a finger moving 3,000 design units a second goes along between two events (50
// units, 100 pixels on this window), tested against the dot: ending on its centre (the walk stops
// there), and passing 120 units beside it (every pixel is read).
template <bool kHits>
void stretchTest(benchmark::State& state) {
    DotOnScreen setting;
    if (!setting.dot()) {
        state.SkipWithError("the dot picture is missing: build the quillory_res target");
        return;
    }
    PixelCollision* collision = PixelCollision::getInstance();
    const engine::Vec2 centre = dotCentre();
    const float unit = capitalPlacement().scale();  // window points a design unit
    const engine::Vec2 to = kHits ? centre : centre + engine::Vec2(0, 120 * unit);
    const engine::Vec2 from = to - engine::Vec2(50 * unit, 0);
    if (collision->firstHitAlong(setting.dot(), from, to).has_value() != kHits) {
        state.SkipWithError("the stretch does not meet the dot as the case says");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(collision->firstHitAlong(setting.dot(), from, to));
}

void StretchOntoTheDot(benchmark::State& state) {
    stretchTest<true>(state);
}
void StretchBesideTheDot(benchmark::State& state) {
    stretchTest<false>(state);
}

BENCHMARK(ClippedToOnePixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeTarget)->Unit(benchmark::kMicrosecond);
BENCHMARK(StretchOntoTheDot)->Unit(benchmark::kMicrosecond);
BENCHMARK(StretchBesideTheDot)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace game

BENCHMARK_MAIN();
