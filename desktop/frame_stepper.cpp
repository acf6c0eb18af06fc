#include "desktop/frame_stepper.h"

#include <string>

#include "engine/core/director.h"
#include "engine/trace/trace.h"

namespace desktop {

void FrameStepper::step(float dt) {
    director_.step(dt);
    traceSceneChange();
}

void FrameStepper::traceSceneChange() {
    // A scene is made while the one it replaces still lives, and each is current for at least a
    // whole step, so comparing addresses after every step sees every change.
    const engine::Scene* scene = director_.getCurrentScene();
    if (scene == tracedScene_) return;
    tracedScene_ = scene;
    const std::string screen = director_.getRunningScreenName();
    engine::trace("scene",
                  {{"screen", screen.empty() ? engine::TraceValue(nullptr) : engine::TraceValue(screen)}});
}

}  // namespace desktop
