// A glyph's completion written to the progress table on the main thread, as the tracing screen
// writes it: one transaction with full synchronous mode, so its time is mostly the disk's. On a
// store in a temporary folder (the disk the tests run on) and on one in memory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/progress_store.h"
#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

void BM_RecordGlyphOnDisk(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("quillory-progress-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        engine::Store store(folder / "store.db");
        game::ProgressStore progress(store, [] { return std::int64_t{1798192800}; });
        int glyph = 0;
        for (auto _ : state) progress.recordGlyph(tracing::GlyphSet::capital, glyph++ % 26 + 1, 1);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_RecordGlyphOnDisk)->Unit(benchmark::kMillisecond);

void BM_RecordGlyphInMemory(benchmark::State& state) {
    const std::unique_ptr<engine::Store> store = engine::Store::inMemory();
    game::ProgressStore progress(*store, [] { return std::int64_t{1798192800}; });
    int glyph = 0;
    for (auto _ : state) progress.recordGlyph(tracing::GlyphSet::capital, glyph++ % 26 + 1, 1);
}
BENCHMARK(BM_RecordGlyphInMemory)->Unit(benchmark::kMicrosecond);

// Opening the progress of a store that holds every glyph, board and a year of days, as the page
// and the first completion of a launch do.
void BM_OpenFullProgress(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("quillory-progress-open-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        engine::Store store(folder / "store.db");
        std::int64_t now = 1798192800 - 365 * 86400;
        game::ProgressStore progress(store, [&now] { return now; });
        for (int day = 0; day < 365; ++day, now += 86400)
            progress.recordGlyph(tracing::GlyphSet::number, day % 20 + 1, 0);
        for (const tracing::GlyphSet set : game::kGlyphSets)
            for (int g = 1; g <= tracing::glyphCount(set); ++g) progress.recordGlyph(set, g, 0);
        for (auto _ : state) {
            const game::ProgressStore opened(store, [] { return std::int64_t{0}; });
            benchmark::DoNotOptimize(opened.state().glyphsTraced(tracing::GlyphSet::capital));
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_OpenFullProgress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
