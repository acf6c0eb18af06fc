// Building the capital M tracing screen (its scene made, every picture loaded or found) with a
// cold texture cache and with a warm one, and the texture memory of its pictures, trimmed and
// as whole frames. A play of every screen, twice over, with the cache's budget and without one:
// what the budget costs in build times. Run: scripts/perf/screens

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "app/game_state.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "tests/support/every_screen.h"
#include "tests/support/game_harness.h"
#include "tracing/abcd_capital.h"

namespace game {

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

struct PlayFigures {
    double buildMilliseconds = 0.0;  // the mean over the play's screens
    int coldBuilds = 0;              // builds that had to load pictures
};

// Each screen of the play built (its scene made) and then run, so that the one before it goes.
PlayFigures play(GameHarness& game, const std::vector<ScreenVisit>& visits) {
    PlayFigures figures;
    double seconds = 0.0;
    for (const ScreenVisit& visit : visits) {
        const engine::TextureCache& cache = textureCache();
        const std::size_t loadedBefore = cache.getTextureCount() + cache.getEvictions();
        const auto began = std::chrono::steady_clock::now();
        std::unique_ptr<engine::Scene> scene = visit.make();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (cache.getTextureCount() + cache.getEvictions() > loadedBefore) ++figures.coldBuilds;
        game.run(std::move(scene));
        game.stepFrames(2);
    }
    figures.buildMilliseconds = seconds * 1000.0 / static_cast<double>(visits.size());
    return figures;
}

void setBudget(bool budgeted) {
    textureCache().setBudget(budgeted ? engine::TextureCache::kDefaultBudgetBytes
                                      : std::numeric_limits<std::size_t>::max());
}

void cacheCounters(benchmark::State& state, std::size_t screens) {
    state.counters["screens"] = static_cast<double>(screens);
    state.counters["peak_MiB"] = static_cast<double>(textureCache().getPeakStoredBytes()) / kBytesPerMegabyte;
    state.counters["final_MiB"] = static_cast<double>(textureCache().getStoredBytes()) / kBytesPerMegabyte;
}

// Every screen in order, and then again: the second round finds only what the cache kept.
void playEveryScreenTwice(benchmark::State& state, bool budgeted) {
    GameHarness game(1024, 768);
    setBudget(budgeted);
    const std::vector<ScreenVisit> visits = everyScreen();
    for (auto _ : state) {
        for (int round = 1; round <= 2; ++round) {
            const PlayFigures figures = play(game, visits);
            const std::string prefix = "round" + std::to_string(round) + "_";
            state.counters[prefix + "build_ms"] = figures.buildMilliseconds;
            state.counters[prefix + "cold_builds"] = figures.coldBuilds;
        }
    }
    cacheCounters(state, visits.size());
}

// Every screen once, back through the picker before each glyph as a child goes.
void playEveryScreenThroughThePickers(benchmark::State& state, bool budgeted) {
    GameHarness game(1024, 768);
    setBudget(budgeted);
    const std::vector<ScreenVisit> visits = everyScreenThroughThePickers();
    for (auto _ : state) {
        const PlayFigures figures = play(game, visits);
        state.counters["build_ms"] = figures.buildMilliseconds;
        state.counters["cold_builds"] = figures.coldBuilds;
    }
    cacheCounters(state, visits.size());
}

}  // namespace

BENCHMARK_CAPTURE(playEveryScreenTwice, budget_48MiB, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(playEveryScreenTwice, no_budget, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(playEveryScreenThroughThePickers, budget_48MiB, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(playEveryScreenThroughThePickers, no_budget, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(buildCapitalM, cold_cache, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(buildCapitalM, warm_cache, false)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(capitalMTextureMemory)->Iterations(1);

}  // namespace game

BENCHMARK_MAIN();
