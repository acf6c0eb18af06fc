#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace engine::testing {

// A headless engine with an empty running scene and the trace kept in memory.
class EngineTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    Director& director() { return Director::getInstance(); }
    // The scene that runs from the start of each test.
    Scene& scene() { return *runningScene; }
    void stepFrames(int frames);
    // Trace lines that contain every one of the given pieces.
    std::vector<std::string> traceLines(const std::vector<std::string>& pieces) const;

    std::vector<std::string> trace;

  private:
    Scene* runningScene = nullptr;
};

}  // namespace engine::testing
