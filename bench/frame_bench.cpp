// Frames of the busiest screens at 1024 x 768 with the software renderer, four seconds of play
// each from their busiest moment: the game logic plus the scene visit, and the whole frame, as
// median and 99th percentile. Run: scripts/perf/frames

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "desktop/profile/frame_profile.h"
#include "engine/core/director.h"
#include "tests/support/busy_screens.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

constexpr int kFrames = 4 * 60;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void busyFrames(benchmark::State& state, BusyScreen screen) {
    GameHarness game(1024, 768);
    if (!playToBusiest(game, screen)) {
        state.SkipWithError("the screen could not be played to its busy moment");
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setFrameDrawing(true);
    desktop::FrameProfile profile(steadySeconds, [] { return std::string(); });
    director.setFramePhaseListener([&profile](engine::FramePhase phase) { profile.mark(phase); });
    for (auto _ : state) director.step(static_cast<float>(GameHarness::kFrameSeconds));
    director.setFramePhaseListener(nullptr);

    const desktop::FrameProfile::Figures all = profile.figures().back();
    state.counters["logic_visit_p50_ms"] = all.logicAndVisit.median;
    state.counters["logic_visit_p99_ms"] = all.logicAndVisit.p99;
    state.counters["frame_p50_ms"] = all.whole.median;
    state.counters["frame_p99_ms"] = all.whole.p99;
    state.counters["draw_p99_ms"] = all.draw.p99;
}

}  // namespace

}  // namespace game

int main(int argc, char** argv) {
    for (game::BusyScreen screen : game::kBusyScreens) {
        benchmark::RegisterBenchmark(std::string(game::nameOf(screen)).c_str(), game::busyFrames, screen)
            ->Iterations(game::kFrames)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
