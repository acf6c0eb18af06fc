/*
 * Starts a headless engine with a running scene before each test and stops it afterwards; in
 * between, a test can advance it by fixed steps and search the trace lines gathered so far.
 */
#include "engine_fixture.h"

#include "engine/platform/engine_start.h"
#include "engine/trace/trace.h"

namespace engine::testing {

void EngineTest::SetUp() {
    ASSERT_TRUE(startHeadless(kWidth, kHeight));
    Trace::setListener([this](std::string_view line) { trace.emplace_back(line); });
    auto scene = Scene::create();
    // The raw pointer is taken before ownership moves to the director, because scene() needs it
    // afterwards.
    runningScene = scene.get();
    director().runWithScene(std::move(scene));
    director().step(0.0f);
    ASSERT_EQ(director().getRunningScene(), runningScene);
}

void EngineTest::TearDown() {
    stopEngine();
    Trace::close();
}

void EngineTest::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) director().step(kFrame);
}

std::vector<std::string> EngineTest::traceLines(const std::vector<std::string>& pieces) const {
    std::vector<std::string> found;
    for (const std::string& line : trace) {
        bool all = true;
        // With no pieces the flag stays true, so each line matches.
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

}  // namespace engine::testing
