// One pixel hit test on a 2048 x 1536 window: clipped to the pixel it reads, and the whole-target
// way it must agree with. Run: build/<preset>/bench/quillory_bench_pixel_collision

#include <benchmark/benchmark.h>

#include <memory>

#include "app/design_scaling.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/files/resource_files.h"
#include "engine/platform/engine_start.h"
#include "toolkit/pixel_collision.h"

namespace {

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
        screen_ = director.getCurrentScene()->addChild(engine::Node::create());
        dot_ = screen_->addChild(engine::Sprite::create("character_1_2_1.png"), -1);
        if (dot_) {
            dot_->setPosition(designPoint(512, 384));
            dot_->setScale(designScale());
        }
        director.step(1.0f / 60.0f);
    }
    ~DotOnScreen() {
        PixelCollision::destroyInstance();
        engine::stopEngine();
    }

    engine::Sprite* dot() const { return dot_; }

  private:
    engine::Node* screen_ = nullptr;
    engine::Sprite* dot_ = nullptr;
};

template <bool kClipped>
void hitTest(benchmark::State& state) {
    DotOnScreen setting;
    if (!setting.dot()) {
        state.SkipWithError("the dot picture is missing: build the quillory_res target");
        return;
    }
    PixelCollision* collision = PixelCollision::getInstance();
    const engine::Vec2 point = designPoint(512, 384);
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

BENCHMARK(ClippedToOnePixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeTarget)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
