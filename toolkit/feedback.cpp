#include "toolkit/feedback.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/node.h"
#include "engine/particles/particle_system.h"
#include "engine/random/random.h"
#include "toolkit/design_scaling.h"

namespace game {

namespace {

constexpr float kPulseHalfSeconds = 0.25f;
constexpr double kPulseGrowth = 1.1;
constexpr std::array<const char*, 4> kPraiseSounds = {"Excellent.mp3", "GOOD_JOB.mp3", "Well_Done.mp3",
                                                      "very good.mp3"};
constexpr const char* kVictorySound = "victory.mp3";

}  // namespace

void TapSound() {
    engine::audioEngine().playEffect("btn_click.mp3", 1.0f, 0.0f, 1.0f);
}

int PlayPraise() {
    const int drawn = engine::randomInt(1, static_cast<int>(kPraiseSounds.size()));
    engine::audioEngine().playEffect(kPraiseSounds[static_cast<std::size_t>(drawn - 1)], 1.0f, 0.0f, 1.0f);
    return drawn;
}

void PlayVictory() {
    engine::audioEngine().playEffect(kVictorySound, 1.0f, 0.0f, 1.0f);
}

void PrepareGameEndSounds() {
    std::vector<std::string> files(kPraiseSounds.begin(), kPraiseSounds.end());
    files.emplace_back(kVictorySound);
    engine::audioEngine().prepareEffects(files);
}

void ScaleInOutEffectOnce(engine::Node* node) {
    if (!node) return;
    node->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPulseHalfSeconds, designScaleTimes(kPulseGrowth)),
                                 engine::ScaleTo::create(kPulseHalfSeconds, designScale())));
}

void playButtonFeedback(engine::Node* button) {
    ScaleInOutEffectOnce(button);
    TapSound();
}

engine::ParticleSystem* AddParticle(engine::Node* parent, const char* particleFile, engine::Vec2 position,
                                    bool stopAtOnce, bool removeWhenDone, int zOrder) {
    if (!parent || !particleFile) return nullptr;
    std::unique_ptr<engine::ParticleSystem> particles = engine::ParticleSystem::create(particleFile);
    if (!particles) return nullptr;
    particles->setPosition(position);
    engine::ParticleSystem* added = parent->addChild(std::move(particles), zOrder);
    added->setAutoRemoveOnFinish(removeWhenDone);
    if (stopAtOnce) added->stopSystem();
    return added;
}

}  // namespace game
