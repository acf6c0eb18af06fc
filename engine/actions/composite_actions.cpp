#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/trace/log.h"

namespace engine {

namespace {

constexpr double kTolerance = ActionInterval::kTimeTolerance;

// Rounds that a repeat finishes one by one in a single update; beyond that (a repeat of tiny or
// empty actions after a long frame) the remaining whole rounds are skipped, so that one update
// can never stall the game.
constexpr std::uint64_t kMaxRoundsPerUpdate = 100000;

// Shows a child at progress t in the child's own precision.
void showProgress(FiniteTimeAction& action, double t) {
    if (auto* interval = dynamic_cast<ActionInterval*>(&action))
        interval->updateProgress(t);
    else
        action.update(static_cast<float>(t));
}

bool anyNull(const std::vector<std::unique_ptr<FiniteTimeAction>>& actions) {
    return std::any_of(actions.begin(), actions.end(), [](const auto& a) { return !a; });
}

// Copies (or reverses) each action; an empty list when one of them cannot be.
template <class Make>
std::vector<std::unique_ptr<FiniteTimeAction>> transformEach(
    const std::vector<std::unique_ptr<FiniteTimeAction>>& in, Make make) {
    std::vector<std::unique_ptr<FiniteTimeAction>> out;
    out.reserve(in.size());
    for (const auto& action : in) {
        auto made = make(*action);
        if (!made) return {};
        out.push_back(std::move(made));
    }
    return out;
}

}  // namespace

// ---- Sequence ----

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<FiniteTimeAction>> actions) {
    if (actions.empty() || anyNull(actions)) {
        log("sequence: refused an empty list or a missing action");
        return nullptr;
    }
    std::unique_ptr<Sequence> sequence(new Sequence());
    double total = 0.0;
    for (const auto& action : actions) {
        sequence->startTimes_.push_back(total);
        total += action->getPreciseDuration();
    }
    sequence->actions_ = std::move(actions);
    sequence->setDuration(total);
    return sequence;
}

std::unique_ptr<Action> Sequence::clone() const {
    auto copies = transformEach(actions_, [](const FiniteTimeAction& a) { return cloneFinite(a); });
    return copies.empty() ? nullptr : create(std::move(copies));
}

std::unique_ptr<Action> Sequence::reverse() const {
    auto reversed = transformEach(actions_, [](const FiniteTimeAction& a) { return reverseFinite(a); });
    if (reversed.empty()) return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return create(std::move(reversed));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && next_ < actions_.size()) actions_[next_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    updateProgress(t);
}

void Sequence::updateProgress(double t) {
    const double time = t >= 1.0 ? getPreciseDuration() : t * getPreciseDuration();
    // Every action that ends by `time` is finished on its end state; the time it leaves over
    // flows into the next. Any child may stop this sequence (a call that removes the node), so
    // the target is checked after each child call.
    while (next_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[next_];
        const double start = startTimes_[next_];
        const double duration = action.getPreciseDuration();
        if (!currentStarted_) {
            action.startWithTarget(getTarget());
            currentStarted_ = true;
            if (!getTarget()) return;
        }
        const bool last = next_ + 1 == actions_.size();
        const bool finishes = last ? t >= 1.0 : time + kTolerance >= start + duration;
        if (!finishes) {
            showProgress(action, duration > 0.0 ? (time - start) / duration : 1.0);
            return;
        }
        showProgress(action, 1.0);
        if (!getTarget()) return;
        action.stop();
        currentStarted_ = false;
        ++next_;
    }
}

// ---- Spawn ----

std::unique_ptr<Spawn> Spawn::create(std::vector<std::unique_ptr<FiniteTimeAction>> actions) {
    if (actions.empty() || anyNull(actions)) {
        log("spawn: refused an empty list or a missing action");
        return nullptr;
    }
    std::unique_ptr<Spawn> spawn(new Spawn());
    double longest = 0.0;
    for (const auto& action : actions) longest = std::max(longest, action->getPreciseDuration());
    spawn->actions_ = std::move(actions);
    spawn->finished_.assign(spawn->actions_.size(), false);
    spawn->setDuration(longest);
    return spawn;
}

std::unique_ptr<Action> Spawn::clone() const {
    auto copies = transformEach(actions_, [](const FiniteTimeAction& a) { return cloneFinite(a); });
    return copies.empty() ? nullptr : create(std::move(copies));
}

std::unique_ptr<Action> Spawn::reverse() const {
    auto reversed = transformEach(actions_, [](const FiniteTimeAction& a) { return reverseFinite(a); });
    return reversed.empty() ? nullptr : create(std::move(reversed));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) {
        action->startWithTarget(target);
        if (!getTarget()) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    updateProgress(t);
}

void Spawn::updateProgress(double t) {
    const double total = getPreciseDuration();
    const double time = t >= 1.0 ? total : t * total;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& action = *actions_[i];
        const double duration = action.getPreciseDuration();
        // The longest actions follow t itself (an easing may take it past 1 and back); the
        // shorter ones finish on their end state when their time is up.
        const bool longest = duration >= total;
        const bool finishes = longest ? t >= 1.0 : time + kTolerance >= duration;
        const double progress = finishes ? 1.0 : (longest ? t : time / duration);
        showProgress(action, progress);
        if (!getTarget()) return;
        if (finishes) {
            action.stop();
            finished_[i] = true;
        }
    }
}

// ---- Repeat ----

std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<FiniteTimeAction> action, std::uint32_t times) {
    if (!action) {
        log("repeat: refused a missing action");
        return nullptr;
    }
    std::unique_ptr<Repeat> repeat(new Repeat());
    repeat->setDuration(action->getPreciseDuration() * static_cast<double>(times));
    repeat->action_ = std::move(action);
    repeat->times_ = times;
    return repeat;
}

std::unique_ptr<Action> Repeat::clone() const {
    auto copy = cloneFinite(*action_);
    return copy ? create(std::move(copy), times_) : nullptr;
}

std::unique_ptr<Action> Repeat::reverse() const {
    auto reversed = reverseFinite(*action_);
    return reversed ? create(std::move(reversed), times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) action_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    updateProgress(t);
}

void Repeat::updateProgress(double t) {
    const double round = action_->getPreciseDuration();
    const double time = t >= 1.0 ? getPreciseDuration() : t * getPreciseDuration();
    std::uint64_t due = times_;
    if (t < 1.0 && round > 0.0)
        due = std::min<std::uint64_t>(times_,
                                      static_cast<std::uint64_t>(std::floor((time + kTolerance) / round)));

    const std::uint64_t firstRound = completed_;
    while (completed_ < due) {
        if (completed_ - firstRound == kMaxRoundsPerUpdate) {
            log("repeat: skipped %llu rounds that fell into one frame",
                static_cast<unsigned long long>(due - completed_));
            if (innerRunning_) action_->stop();
            innerRunning_ = false;
            completed_ = due;
            break;
        }
        if (!innerRunning_) {
            action_->startWithTarget(getTarget());
            innerRunning_ = true;
            if (!getTarget()) return;
        }
        showProgress(*action_, 1.0);
        if (!getTarget()) return;
        action_->stop();
        innerRunning_ = false;
        ++completed_;
    }
    if (completed_ >= times_) return;
    if (!innerRunning_) {
        action_->startWithTarget(getTarget());
        innerRunning_ = true;
        if (!getTarget()) return;
    }
    const double inRound = round > 0.0 ? (time - static_cast<double>(completed_) * round) / round : 0.0;
    showProgress(*action_, std::clamp(inRound, 0.0, 1.0));
}

// ---- RepeatForever ----

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<ActionInterval> action) {
    if (!action) {
        log("repeat forever: refused a missing action");
        return nullptr;
    }
    std::unique_ptr<RepeatForever> repeat(new RepeatForever());
    repeat->action_ = std::move(action);
    return repeat;
}

std::unique_ptr<Action> RepeatForever::clone() const {
    auto copy = cloneInterval(*action_);
    return copy ? create(std::move(copy)) : nullptr;
}

std::unique_ptr<Action> RepeatForever::reverse() const {
    auto reversed = reverseInterval(*action_);
    return reversed ? create(std::move(reversed)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!getTarget()) return;
    action_->step(dt);
    // A finished round hands the time it did not use to the next, within this frame.
    for (std::uint64_t rounds = 0; getTarget() && action_->isDone(); ++rounds) {
        const double leftover = action_->getElapsed() - action_->getPreciseDuration();
        action_->stop();
        action_->startWithTarget(getTarget());
        if (!getTarget() || action_->getPreciseDuration() <= 0.0 || leftover <= 0.0 ||
            rounds == kMaxRoundsPerUpdate)
            return;
        action_->step(static_cast<float>(leftover));
    }
}

}  // namespace engine
