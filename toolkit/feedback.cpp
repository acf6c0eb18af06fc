#include "toolkit/feedback.h"

#include "app/design_scaling.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/node.h"

namespace {

constexpr float kPulseHalfSeconds = 0.25f;
constexpr double kPulseGrowth = 1.1;

}  // namespace

void TapSound() {
    engine::audioEngine().playEffect("btn_click.mp3", 1.0f, 0.0f, 1.0f);
}

void ScaleInOutEffectOnce(engine::Node* node) {
    if (!node) return;
    node->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPulseHalfSeconds, designScaleTimes(kPulseGrowth)),
                                 engine::ScaleTo::create(kPulseHalfSeconds, designScale())));
}
