/*
 * Bends the timing of an interval action by wrapping it. The wrapper owns the inner action, takes
 * over its duration and forwards start and stop to it; each progress value goes through the
 * virtual ease curve before it reaches the inner action. Clones and reverses wrap a fresh inner
 * action in a new easing. initWithAction has to succeed first, because the other methods use the
 * inner action without a null check.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>
#include <numbers>

#include "engine/trace/log.h"

namespace engine {

namespace {

// The overshoot of the back easings (about 10 % past the end).
constexpr double kBackOvershoot = 1.70158;
// The in-out form scales it so that each half overshoots by the same amount.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;

}  // namespace

bool EaseAction::initWithAction(std::unique_ptr<ActionInterval> action) {
    if (!action) {
        log("easing: refused a missing action");
        return false;
    }
    // Has to come before the move below, which leaves action null.
    setDuration(action->getPreciseDuration());
    inner = std::move(action);
    return true;
}

void EaseAction::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    inner->startWithTarget(node);
}

// Stops in the opposite order to the start, so the inner action runs entirely within the wrapper's
// own run.
void EaseAction::stop() {
    inner->stop();
    ActionInterval::stop();
}

// Widening to double keeps 0 and 1 exact, so the end point checks in updateProgress still match.
void EaseAction::update(float t) {
    updateProgress(t);
}

void EaseAction::updateProgress(double t) {
    // The end points are exact whatever the curve's arithmetic gives.
    const double eased = t == 0.0 ? 0.0 : (t == 1.0 ? 1.0 : ease(t));
    // The back curves can leave 0..1 between the end points, so the inner action has to cope with
    // such values.
    inner->updateProgress(eased);
}

std::unique_ptr<ActionInterval> EaseAction::cloneInner() const {
    return cloneInterval(*inner);
}

// A null result means there is no reverse, and the callers then return null themselves.
std::unique_ptr<ActionInterval> EaseAction::reverseInner() const {
    return reverseInterval(*inner);
}

// ---- back ----

std::unique_ptr<EaseBackOut> EaseBackOut::create(std::unique_ptr<ActionInterval> action) {
    std::unique_ptr<EaseBackOut> ease(new EaseBackOut());
    // On refusal the half-built easing is freed and the caller gets null.
    if (!ease->initWithAction(std::move(action))) return nullptr;
    return ease;
}

std::unique_ptr<Action> EaseBackOut::clone() const {
    auto copy = cloneInner();
    return copy ? create(std::move(copy)) : nullptr;
}

// Played backwards, a curve f becomes 1 - f(1 - t), which turns this one into the EaseBackIn
// curve. Both the inner action and the easing therefore have to change.
std::unique_ptr<Action> EaseBackOut::reverse() const {
    auto reversed = reverseInner();
    return reversed ? EaseBackIn::create(std::move(reversed)) : nullptr;
}

// u runs from -1 to 0. At t = 0.5 the result is already about 1.088, past the end, and it then
// falls back to 1.
double EaseBackOut::ease(double t) const {
    const double u = t - 1.0;
    return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
}

std::unique_ptr<EaseBackIn> EaseBackIn::create(std::unique_ptr<ActionInterval> action) {
    std::unique_ptr<EaseBackIn> ease(new EaseBackIn());
    if (!ease->initWithAction(std::move(action))) return nullptr;
    return ease;
}

std::unique_ptr<Action> EaseBackIn::clone() const {
    auto copy = cloneInner();
    return copy ? create(std::move(copy)) : nullptr;
}

std::unique_ptr<Action> EaseBackIn::reverse() const {
    auto reversed = reverseInner();
    return reversed ? EaseBackOut::create(std::move(reversed)) : nullptr;
}

// Negative at first: t = 0.5 gives about -0.088.
double EaseBackIn::ease(double t) const {
    return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
}

std::unique_ptr<EaseBackInOut> EaseBackInOut::create(std::unique_ptr<ActionInterval> action) {
    std::unique_ptr<EaseBackInOut> ease(new EaseBackInOut());
    if (!ease->initWithAction(std::move(action))) return nullptr;
    return ease;
}

std::unique_ptr<Action> EaseBackInOut::clone() const {
    auto copy = cloneInner();
    return copy ? create(std::move(copy)) : nullptr;
}

// The curve is symmetric about its midpoint, so the same easing serves for the way back.
std::unique_ptr<Action> EaseBackInOut::reverse() const {
    auto reversed = reverseInner();
    return reversed ? create(std::move(reversed)) : nullptr;
}

// Each half covers half the range, and both give 0.5 at t = 0.5. For example, t = 0.25 gives about
// -0.1 and t = 0.75 about 1.1.
double EaseBackInOut::ease(double t) const {
    const double s = kBackInOutOvershoot;
    const double t2 = t * 2.0;
    if (t2 < 1.0) return 0.5 * (t2 * t2 * ((s + 1.0) * t2 - s));
    const double u = t2 - 2.0;
    return 0.5 * (u * u * ((s + 1.0) * u + s) + 2.0);
}

// ---- sine ----

std::unique_ptr<EaseSineIn> EaseSineIn::create(std::unique_ptr<ActionInterval> action) {
    std::unique_ptr<EaseSineIn> ease(new EaseSineIn());
    if (!ease->initWithAction(std::move(action))) return nullptr;
    return ease;
}

std::unique_ptr<Action> EaseSineIn::clone() const {
    auto copy = cloneInner();
    return copy ? create(std::move(copy)) : nullptr;
}

std::unique_ptr<Action> EaseSineIn::reverse() const {
    auto reversed = reverseInner();
    return reversed ? EaseSineOut::create(std::move(reversed)) : nullptr;
}

// The slope is zero at t = 0; halfway through the time only about 0.29 of the way is done.
double EaseSineIn::ease(double t) const {
    return 1.0 - std::cos(t * std::numbers::pi / 2.0);
}

std::unique_ptr<EaseSineOut> EaseSineOut::create(std::unique_ptr<ActionInterval> action) {
    std::unique_ptr<EaseSineOut> ease(new EaseSineOut());
    if (!ease->initWithAction(std::move(action))) return nullptr;
    return ease;
}

std::unique_ptr<Action> EaseSineOut::clone() const {
    auto copy = cloneInner();
    return copy ? create(std::move(copy)) : nullptr;
}

std::unique_ptr<Action> EaseSineOut::reverse() const {
    auto reversed = reverseInner();
    return reversed ? EaseSineIn::create(std::move(reversed)) : nullptr;
}

// Mirror image of EaseSineIn: about 0.71 of the way is done at t = 0.5.
double EaseSineOut::ease(double t) const {
    return std::sin(t * std::numbers::pi / 2.0);
}

}  // namespace engine
