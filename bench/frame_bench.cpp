// Frames of the busiest screens at 1024 x 768 with the software renderer, four seconds of play
// each from their busiest moment: the game logic plus the scene visit, and the whole frame, as
// median and 99th percentile; run back to back, and rested as a window's frame loop rests between
// frames, which is what a frame costs on a screen: it starts with its pixels cold.
// Run: scripts/perf/frames

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "desktop/profile/frame_profile.h"
#include "engine/core/director.h"
#include "tests/support/busy_screens.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

constexpr int kFrames = 4 * 60;
// What a window's frame loop at 60 Hz sleeps of each frame's 1/60 s.
constexpr auto kWindowRest = std::chrono::milliseconds(15);

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void busyFrames(benchmark::State& state, BusyScreen screen, bool rested) {
    GameHarness game(1024, 768);
    if (!playToBusiest(game, screen)) {
        state.SkipWithError("the screen could not be played to its busy moment");
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setFrameDrawing(true);
    desktop::FrameProfile profile(steadySeconds, [] { return std::string(); });
    director.setFramePhaseListener([&profile](engine::FramePhase phase) { profile.mark(phase); });
    for (auto _ : state) {
        director.step(static_cast<float>(GameHarness::kFrameSeconds));
        if (!rested) continue;
        state.PauseTiming();
        std::this_thread::sleep_for(kWindowRest);
        state.ResumeTiming();
    }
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
    for (const bool rested : {false, true})
        for (game::BusyScreen screen : game::kBusyScreens) {
            const std::string name = std::string(game::nameOf(screen)) + (rested ? "/rested" : "");
            benchmark::RegisterBenchmark(name.c_str(), game::busyFrames, screen, rested)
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
