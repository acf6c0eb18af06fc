/*
 * Checks what the player gets back from a touch: the pulse of a button, the click sound and
 * particle bursts. Each test owns a GameHarness, and those that need nodes run a scene and hang a
 * node in it first. Time then moves only by the harness's steps, so scales and running actions can
 * be checked at exact moments, while sounds are checked through the trace.
 */
#include "toolkit/feedback.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/audio_engine.h"
#include "engine/particles/particle_system.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

// The peak is the resting scale times 1.1, so a button resting at 2.0 must reach 2.2 and not 1.1.
struct PulseCase {
    int width, height;
    float rest, peak;
};

// GoogleTest finds this by argument lookup and shows the window size, such as 1024x768, for the
// parameter.
void PrintTo(const PulseCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class Pulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(Pulse, PeaksAtAQuarterSecondAndRestsAtHalf) {
    const PulseCase& c = GetParam();
    GameHarness game(c.width, c.height);
    game.run(engine::Scene::create());
    engine::Node* button = game.scene()->addChild(engine::Node::create());
    button->setScale(c.rest);
    game.stepFrames(1);

    // Counting from this baseline shows that the pulse adds exactly one action and removes it when
    // done.
    const std::size_t atRest = button->getNumberOfRunningActions();
    ScaleInOutEffectOnce(button);
    EXPECT_EQ(button->getNumberOfRunningActions(), atRest + 1);
    game.advance(0.25);
    EXPECT_FLOAT_EQ(button->getScale(), c.peak);
    game.advance(0.25);
    EXPECT_FLOAT_EQ(button->getScale(), c.rest);
    EXPECT_EQ(button->getNumberOfRunningActions(), atRest);
}

INSTANTIATE_TEST_SUITE_P(Windows, Pulse,
                         ::testing::Values(PulseCase{1024, 768, 1.0f, static_cast<float>(1.0 * 1.1)},
                                           PulseCase{2048, 1536, 2.0f, static_cast<float>(2.0 * 1.1)}));

TEST(PulseTwice, BothPulsesRunAndTheButtonEndsAtRest) {
    GameHarness game;
    game.run(engine::Scene::create());
    engine::Node* button = game.scene()->addChild(engine::Node::create());
    game.stepFrames(1);
    ScaleInOutEffectOnce(button);
    game.advance(0.1);
    // The second pulse starts 0.1 s into the first, which lasts 0.5 s, so both are running. It
    // ends at 0.6 s, and the advance below reaches 0.7 s.
    ScaleInOutEffectOnce(button);
    EXPECT_EQ(button->getNumberOfRunningActions(), 2u);
    game.advance(0.6);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST(TapSound, PlaysTheClickOnceAlsoWhenEffectsAreMuted) {
    GameHarness game;
    TapSound();
    engine::audioEngine().setEffectsVolume(0.0f);
    TapSound();
    const std::vector<TraceLine> plays =
        game.trace().find("effect", {{"op", "play"}, {"file", "btn_click.mp3"}});
    ASSERT_EQ(plays.size(), 2u);
    // The trace keeps the order of the calls, so the second play is the muted one.
    const unsigned mutedId = static_cast<unsigned>(plays[1].number("id"));
    const std::optional<float> volume = engine::audioEngine().getPlayingEffectVolume(mutedId);
    // The volume is empty when the effect is no longer playing, so it is compared only if there is
    // one.
    if (volume) {
        EXPECT_EQ(*volume, 0.0f);
    }
}

}  // namespace

namespace {

class Particles : public ::testing::Test {
  protected:
    GameHarness game;
    engine::Node* parent = nullptr;

    void SetUp() override {
        game.run(engine::Scene::create());
        parent = game.scene()->addChild(engine::Node::create());
    }
};

TEST_F(Particles, SystemIsPlacedAndAddedAsAsked) {
    engine::ParticleSystem* burst = AddParticle(parent, "connectPartical.plist", {300, 200}, false, true, 4);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getParent(), parent);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(300, 200));
    EXPECT_EQ(burst->getLocalZOrder(), 4);
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    EXPECT_TRUE(burst->isActive());
}

TEST_F(Particles, StoppedAtOnceItEmitsNothingAndCanLeaveByItself) {
    engine::ParticleSystem* kept = AddParticle(parent, "mathsPlace.plist", {100, 100}, true, false, 0);
    ASSERT_NE(kept, nullptr);
    // This differs from the first system only in removing itself, so the child list after half a
    // second shows what that flag does.
    AddParticle(parent, "mathsPlace.plist", {100, 100}, true, true, 0);
    EXPECT_FALSE(kept->isActive());
    game.advance(0.5);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(parent->getChildren(), std::vector<engine::Node*>{kept}) << "the self-removing one has left";
}

TEST_F(Particles, MissingFileGivesNoSystemAndAddsNothing) {
    EXPECT_EQ(AddParticle(parent, "no_such_particles.plist", {0, 0}, false, true, 0), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace

}  // namespace game
