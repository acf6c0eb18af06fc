/*
 * Keeps the state that actions share: the node they run on, whether they are done and how much
 * time has passed. An interval's step adds to the elapsed seconds, turns them into a progress from
 * 0 to 1 and hands that to updateProgress, whose default narrows it to a float for update. The
 * target marks a running action: startWithTarget sets it, stop clears it, and the steps here do
 * nothing without it.
 */
#include "engine/actions/action.h"

#include <algorithm>
#include <cmath>

#include "engine/trace/log.h"

namespace engine {

void Action::startWithTarget(Node* node) {
    target = node;
    originalTarget = node;
}

void Action::stop() {
    target = nullptr;
}

void Action::update(float) {}

void ActionInstant::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    done = false;
}

void ActionInstant::step(float) {
    if (done || !getTarget()) return;
    // Set before update, so a step made from within it cannot fire the action twice.
    done = true;
    update(1.0f);
}

bool ActionInterval::initWithDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        log("action: refused duration %g", static_cast<double>(seconds));
        setDuration(0.0);
        return false;
    }
    setDuration(seconds);
    return true;
}

bool ActionInterval::isDone() const {
    return elapsed + kTimeTolerance >= getPreciseDuration();
}

void ActionInterval::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    if (!getTarget()) return;
    // A zero, negative or NaN dt adds nothing, yet the current state is still shown.
    if (dt > 0.0f) elapsed += dt;
    const double seconds = getPreciseDuration();
    // isDone() goes first and so keeps a zero duration away from the division: 0 + 1e-6 >= 0
    // already holds.
    const double progress = isDone() ? 1.0 : std::clamp(elapsed / seconds, 0.0, 1.0);
    updateProgress(progress);
}

void ActionInterval::updateProgress(double t) {
    update(static_cast<float>(t));
}

namespace {

template <class To>
std::unique_ptr<To> downcast(std::unique_ptr<Action> action, const char* what) {
    if (!action) return nullptr;
    if (!dynamic_cast<To*>(action.get())) {
        log("action: the %s of an action is of another kind; it is dropped", what);
        return nullptr;
    }
    // Ownership is released only once the kind is known to fit; a misfit is destroyed on return.
    return std::unique_ptr<To>(static_cast<To*>(action.release()));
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
