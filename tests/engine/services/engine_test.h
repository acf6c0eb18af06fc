#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/events/event_dispatcher.h"
#include "engine/files/resource_files.h"
#include "engine/platform/engine_start.h"
#include "engine/render/image.h"

// A headless engine running one empty scene, with the test data folder as "res".
class EngineTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ASSERT_TRUE(engine::startHeadless(kWidth, kHeight));
        engine::ResourceFiles& files = engine::resourceFiles();
        files.clearSearchPath();
        files.setResourceDirectory(QUILLORY_SERVICES_TEST_DATA);
        files.addSearchPath("res");
        auto scene = engine::Scene::create();
        runningScene = scene.get();
        director().runWithScene(std::move(scene));
        stepFrames(1);
    }

    void TearDown() override {
        engine::stopEngine();
        engine::resourceFiles().clearSearchPath();
    }

    static engine::Director& director() { return engine::Director::getInstance(); }
    engine::Scene& scene() const { return *runningScene; }

    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) director().step(kFrame);
    }
    static void stepSeconds(float seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    // One touch event at a GL point (origin bottom left), as the input backend delivers it.
    static void touch(engine::TouchPhase phase, engine::Vec2 glPoint) {
        director().getEventDispatcher().dispatchTouch(phase, 0, director().convertToUI(glPoint));
    }
    static void tap(engine::Vec2 glPoint) {
        touch(engine::TouchPhase::Began, glPoint);
        touch(engine::TouchPhase::Ended, glPoint);
    }

    // The colour of the last frame at a GL point.
    static const std::uint8_t* framePixel(const engine::Image& frame, engine::Vec2 glPoint) {
        return frame.pixel(static_cast<int>(glPoint.x), frame.height - 1 - static_cast<int>(glPoint.y));
    }

  private:
    engine::Scene* runningScene = nullptr;
};
