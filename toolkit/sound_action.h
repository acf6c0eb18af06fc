#pragma once

#include <memory>
#include <string>

#include "engine/actions/action.h"

namespace game {

// A timed action that plays a sound when it starts and stops it when it ends, so that a clip can
// sit in an action sequence and last exactly as long as the sequence gives it: a longer sound is
// cut off, a shorter one is followed by silence until the duration has passed. The target node
// is not touched.
class SoundAction : public engine::ActionInterval {
  public:
    // Null when the duration is refused (negative, infinite or NaN).
    static std::unique_ptr<SoundAction> create(std::string fileName, float duration);
    // Sets the members of an action that has not started; false when the duration is refused.
    bool init(std::string file, float seconds);

    virtual const std::string& getFileName() const { return fileName; }
    // The id of the effect it started; 0 before it started.
    virtual unsigned getID() const { return soundId; }

    // Copies and reverses are the same clip and duration, not yet started.
    std::unique_ptr<engine::Action> clone() const override;
    std::unique_ptr<engine::Action> reverse() const override;

    void startWithTarget(engine::Node* node) override;
    void stop() override;
    void update(float) override {}

  private:
    SoundAction() = default;

    std::string fileName;
    unsigned soundId = 0;
};

}  // namespace game
