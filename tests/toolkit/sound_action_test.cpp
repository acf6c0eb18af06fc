#include "toolkit/sound_action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/trace/trace.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

// The victory jingle (2.7 s, the longest effect) still plays when the slots the tests give it end:
// the dummy audio driver plays in real time, and a test takes a fraction of a second. The click is
// shorter than any slot. (A music track is no effect: effects are held to 10 s.)
constexpr const char* kLongSound = "victory.mp3";
constexpr const char* kShortSound = "btn_click.mp3";

class SoundActionTest : public ::testing::Test {
  protected:
    GameHarness game;
    engine::Node* node = nullptr;
    double nextStepAt = -1.0;

    void SetUp() override {
        game.run(engine::Scene::create());
        node = game.scene()->addChild(engine::Node::create());
    }

    // Runs the sound for `seconds`, then an action that notes the time it starts at.
    void runThenMark(const char* file, float seconds) {
        node->runAction(engine::Sequence::create(
            SoundAction::create(file, seconds),
            engine::CallFunc::create([this] { nextStepAt = engine::Trace::getTime(); })));
    }

    std::vector<TraceLine> effects(std::string_view op, std::string_view file) {
        return game.trace().find("effect", {{"op", op}, {"file", file}});
    }
};

TEST_F(SoundActionTest, CutsALongerSoundWhenItsTimeIsUp) {
    runThenMark(kLongSound, 2.0f);
    game.advance(1.9);
    EXPECT_EQ(nextStepAt, -1.0);
    game.advance(0.2);
    EXPECT_NEAR(nextStepAt, 2.0, 1e-6);

    const std::vector<TraceLine> plays = effects("play", kLongSound);
    ASSERT_EQ(plays.size(), 1u);
    const std::vector<TraceLine> stops =
        game.trace().find("effect", {{"op", "stop"}, {"id", *plays[0].field("id")}});
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0].t, 2.0, 1e-6);
}

TEST_F(SoundActionTest, WaitsItsWholeDurationAfterAShorterSound) {
    runThenMark(kShortSound, 3.0f);
    game.advance(2.95);
    EXPECT_EQ(nextStepAt, -1.0);
    game.advance(0.1);
    EXPECT_NEAR(nextStepAt, 3.0, 1e-6);
}

TEST_F(SoundActionTest, StoppingTheNodesActionsSilencesItAtOnce) {
    node->runAction(SoundAction::create(kLongSound, 5.0f));
    game.advance(0.5);
    node->stopAllActions();
    const std::vector<TraceLine> plays = effects("play", kLongSound);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(game.trace().count("effect", {{"op", "stop"}, {"id", *plays[0].field("id")}}), 1u);
}

TEST_F(SoundActionTest, CopyOfARunningActionIsFreshAndStartsItsOwnEffect) {
    SoundAction* running = static_cast<SoundAction*>(node->runAction(SoundAction::create(kLongSound, 4.0f)));
    game.stepFrames(1);
    ASSERT_NE(running->getID(), 0u);

    std::unique_ptr<engine::Action> copy = running->clone();
    auto* copied = dynamic_cast<SoundAction*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getID(), 0u);
    EXPECT_EQ(copied->getFileName(), kLongSound);
    EXPECT_FLOAT_EQ(copied->getDuration(), 4.0f);
    node->runAction(std::move(copy));
    game.stepFrames(1);
    EXPECT_EQ(effects("play", kLongSound).size(), 2u);
    EXPECT_NE(copied->getID(), running->getID());

    std::unique_ptr<engine::Action> reversed = running->reverse();
    auto* reverse = dynamic_cast<SoundAction*>(reversed.get());
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->getID(), 0u);
    EXPECT_FLOAT_EQ(reverse->getDuration(), 4.0f);
}

TEST_F(SoundActionTest, RefusedDurationsGiveNoAction) {
    EXPECT_EQ(SoundAction::create(kShortSound, -1.0f), nullptr);
    EXPECT_EQ(SoundAction::create(kShortSound, std::numeric_limits<float>::quiet_NaN()), nullptr);
    EXPECT_EQ(SoundAction::create(kShortSound, std::numeric_limits<float>::infinity()), nullptr);
    EXPECT_NE(SoundAction::create(kShortSound, 0.0f), nullptr);
}

TEST_F(SoundActionTest, MissingSoundStillTakesItsTime) {
    runThenMark("no_such_sound.mp3", 1.0f);
    game.advance(1.05);
    EXPECT_NEAR(nextStepAt, 1.0, 1e-6);
}

}  // namespace

}  // namespace game
