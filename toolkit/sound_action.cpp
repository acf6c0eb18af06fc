#include "toolkit/sound_action.h"

#include <new>

#include "engine/audio/audio_engine.h"

namespace game {

std::unique_ptr<SoundAction> SoundAction::create(std::string fileName, float duration) {
    std::unique_ptr<SoundAction> action(new (std::nothrow) SoundAction());
    if (!action || !action->init(std::move(fileName), duration)) return nullptr;
    return action;
}

bool SoundAction::init(std::string file, float seconds) {
    if (!initWithDuration(seconds)) return false;
    fileName = std::move(file);
    soundId = 0;
    return true;
}

std::unique_ptr<engine::Action> SoundAction::clone() const {
    return create(fileName, getDuration());
}

std::unique_ptr<engine::Action> SoundAction::reverse() const {
    return create(fileName, getDuration());
}

void SoundAction::startWithTarget(engine::Node* node) {
    ActionInterval::startWithTarget(node);
    soundId = engine::audioEngine().playEffect(fileName, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop() {
    ActionInterval::stop();
    if (soundId != 0) engine::audioEngine().stopEffect(soundId);
}

}  // namespace game
