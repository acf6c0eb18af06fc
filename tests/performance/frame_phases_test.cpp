// The director's frame phase marks, which --profile and the frame benchmarks time the parts of a
// frame by.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

using engine::FramePhase;

class FramePhases : public ::testing::Test {
  protected:
    GameHarness game;
    engine::Director& director = engine::Director::getInstance();
    std::vector<FramePhase> marks;

    void SetUp() override {
        game.run(engine::Scene::create());
        director.setFramePhaseListener([this](FramePhase phase) { marks.push_back(phase); });
    }
};

// The second frame would show what the first did: it is visited and not drawn.
TEST_F(FramePhases, ADrawnFrameMarksLogicVisitDrawAndDoneAnUnchangedOneNoDraw) {
    director.setFrameDrawing(true);
    game.stepFrames(2);
    EXPECT_EQ(marks, (std::vector{FramePhase::Logic, FramePhase::Visit, FramePhase::Draw, FramePhase::Done,
                                  FramePhase::Logic, FramePhase::Visit, FramePhase::Done}));
}

TEST_F(FramePhases, AFrameThatIsNotDrawnOrNotAnimatedMarksOnlyLogicAndDone) {
    director.setFrameDrawing(false);
    game.stepFrames(1);
    director.setFrameDrawing(true);
    director.stopAnimation();
    game.stepFrames(1);
    EXPECT_EQ(marks, (std::vector{FramePhase::Logic, FramePhase::Done, FramePhase::Logic, FramePhase::Done}));
}

TEST_F(FramePhases, TheListenerGoesWithTheEngine) {
    director.reset();
    director.step(0.0f);
    EXPECT_TRUE(marks.empty());
}

}  // namespace

}  // namespace game
