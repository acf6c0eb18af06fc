#include "engine/actions/action.h"

#include <algorithm>
#include <cmath>

#include "engine/trace/log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_ || !getTarget()) return;
    done_ = true;
    update(1.0f);
}

bool ActionInterval::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.0f) {
        log("action: refused duration %g", static_cast<double>(duration));
        setDuration(0.0);
        return false;
    }
    setDuration(duration);
    return true;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeTolerance >= getPreciseDuration();
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    if (!getTarget()) return;
    if (dt > 0.0f) elapsed_ += dt;
    const double duration = getPreciseDuration();
    const double progress = isDone() ? 1.0 : std::clamp(elapsed_ / duration, 0.0, 1.0);
    updateProgress(progress);
}

void ActionInterval::updateProgress(double t) {
    update(static_cast<float>(t));
}

namespace {

template <class To>
std::unique_ptr<To> downcast(std::unique_ptr<Action> action, const char* what) {
    if (!action) return nullptr;
    auto* typed = dynamic_cast<To*>(action.get());
    if (!typed) {
        log("action: the %s of an action is of another kind; it is dropped", what);
        return nullptr;
    }
    action.release();
    return std::unique_ptr<To>(typed);
}

}  // namespace

std::unique_ptr<FiniteTimeAction> cloneFinite(const FiniteTimeAction& action) {
    return downcast<FiniteTimeAction>(action.clone(), "copy");
}

std::unique_ptr<ActionInterval> cloneInterval(const ActionInterval& action) {
    return downcast<ActionInterval>(action.clone(), "copy");
}

std::unique_ptr<FiniteTimeAction> reverseFinite(const FiniteTimeAction& action) {
    return downcast<FiniteTimeAction>(action.reverse(), "reverse");
}

std::unique_ptr<ActionInterval> reverseInterval(const ActionInterval& action) {
    return downcast<ActionInterval>(action.reverse(), "reverse");
}

}  // namespace engine
