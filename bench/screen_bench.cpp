// Building the capital M tracing screen (its scene made, every picture loaded or found) with a
// cold texture cache and with a warm one, and the texture memory of its pictures, trimmed and
// as whole frames. Run: scripts/perf/screens

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <set>

#include "app/game_state.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "tests/support/game_harness.h"
#include "tracing/abcd_capital.h"

namespace {

constexpr int kLetterM = 13;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

engine::TextureCache& textureCache() {
    return engine::Director::getInstance().getTextureCache();
}

void buildCapitalM(benchmark::State& state, bool coldCache) {
    GameHarness game(1024, 768);
    whichNumber = kLetterM;
    AbcdCapital::createScene();  // the first build fills the cache
    for (auto _ : state) {
        if (coldCache) {
            state.PauseTiming();
            textureCache().removeAllTextures();
            state.ResumeTiming();
        }
        std::unique_ptr<engine::Scene> scene = AbcdCapital::createScene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

void collectTextures(const engine::Node& node, std::set<const engine::Texture*>& textures) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture())
        textures.insert(sprite->getTexture().get());
    for (const engine::Node* child : node.getChildren()) collectTextures(*child, textures);
}

// Not a timing: the bytes that the screen's pictures take on the renderer, as counters.
void capitalMTextureMemory(benchmark::State& state) {
    GameHarness game(1024, 768);
    whichNumber = kLetterM;
    const std::unique_ptr<engine::Scene> scene = AbcdCapital::createScene();
    std::set<const engine::Texture*> textures;
    for (auto _ : state) {
        textures.clear();
        collectTextures(*scene, textures);
    }
    double stored = 0.0, whole = 0.0;
    for (const engine::Texture* texture : textures) {
        stored += static_cast<double>(texture->getStoredBytes());
        whole += 4.0 * texture->getPixelsWide() * texture->getPixelsHigh();
    }
    state.counters["pictures"] = static_cast<double>(textures.size());
    state.counters["trimmed_MiB"] = stored / kBytesPerMegabyte;
    state.counters["whole_frames_MiB"] = whole / kBytesPerMegabyte;
    state.counters["times_smaller"] = stored > 0.0 ? whole / stored : 0.0;
}

}  // namespace

BENCHMARK_CAPTURE(buildCapitalM, cold_cache, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(buildCapitalM, warm_cache, false)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(capitalMTextureMemory)->Iterations(1);

BENCHMARK_MAIN();
