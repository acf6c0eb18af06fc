/*
 * Builds actions out of other actions: one after another, side by side, a fixed number of times or
 * without end. The first three turn their own progress into a time within their total duration and
 * show each child its share of it, keeping their own record of which child is running or over.
 * RepeatForever instead passes seconds to its child's step and reads back what a round left
 * unused. A child call may stop the composite in the middle of an update, so getTarget() is the
 * sign to go on.
 */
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
    // The child is shown a progress and not stepped, so its own elapsed time or done flag does not
    // change. That is why the composites record themselves which child has ended.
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
        // An empty list can stand for failure because create() refuses empty lists, so no
        // composite has one to copy. The copies made so far are freed.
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
    // Durations of 1, 2 and 0.5 seconds give the start times 0, 1 and 3 and a total of 3.5. This
    // has to happen before the list is moved away below.
    for (const auto& action : actions) {
        sequence->startTimes.push_back(total);
        total += action->getPreciseDuration();
    }
    sequence->actions = std::move(actions);
    sequence->setDuration(total);
    return sequence;
}

std::unique_ptr<Action> Sequence::clone() const {
    auto copies = transformEach(actions, [](const FiniteTimeAction& a) { return cloneFinite(a); });
    return copies.empty() ? nullptr : create(std::move(copies));
}

std::unique_ptr<Action> Sequence::reverse() const {
    auto reversed = transformEach(actions, [](const FiniteTimeAction& a) { return reverseFinite(a); });
    if (reversed.empty()) return nullptr;
    // Undoing goes from the end: A then B becomes the reverse of B, then the reverse of A.
    std::reverse(reversed.begin(), reversed.end());
    return create(std::move(reversed));
}

void Sequence::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    // No child is started yet. Each one starts when its turn comes, so it finds the node as the
    // child before it left it.
    next = 0;
    currentStarted = false;
}

void Sequence::stop() {
    // Only the current child can be running: those before it were stopped as they finished, those
    // after it have not started.
    if (currentStarted && next < actions.size()) actions[next]->stop();
    currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    updateProgress(t);
}

void Sequence::updateProgress(double t) {
    // With children of 1 and 2 seconds, t = 0.5 is time 1.5: the first child is finished, and the
    // second starts and is shown (1.5 - 1) / 2 = 0.25 in the same call.
    const double time = t >= 1.0 ? getPreciseDuration() : t * getPreciseDuration();
    // Every action that ends by `time` is finished on its end state; the time it leaves over
    // flows into the next. Any child may stop this sequence (a call that removes the node), so
    // the target is checked after each child call.
    while (next < actions.size()) {
        FiniteTimeAction& action = *actions[next];
        const double start = startTimes[next];
        const double seconds = action.getPreciseDuration();
        if (!currentStarted) {
            action.startWithTarget(getTarget());
            currentStarted = true;
            if (!getTarget()) return;
        }
        const bool last = next + 1 == actions.size();
        // The last child ends only together with the sequence, so rounding in the summed times
        // cannot end it early. As next only grows during a run, a progress that falls back does
        // not reopen a finished child.
        const bool finishes = last ? t >= 1.0 : time + kTolerance >= start + seconds;
        if (!finishes) {
            showProgress(action, seconds > 0.0 ? (time - start) / seconds : 1.0);
            return;
        }
        showProgress(action, 1.0);
        // If the child stopped the sequence, stop() has already stopped that child too, so it must
        // not be stopped again here.
        if (!getTarget()) return;
        action.stop();
        currentStarted = false;
        ++next;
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
    spawn->actions = std::move(actions);
    spawn->finished.assign(spawn->actions.size(), false);
    spawn->setDuration(longest);
    return spawn;
}

std::unique_ptr<Action> Spawn::clone() const {
    auto copies = transformEach(actions, [](const FiniteTimeAction& a) { return cloneFinite(a); });
    return copies.empty() ? nullptr : create(std::move(copies));
}

std::unique_ptr<Action> Spawn::reverse() const {
    auto reversed = transformEach(actions, [](const FiniteTimeAction& a) { return reverseFinite(a); });
    return reversed.empty() ? nullptr : create(std::move(reversed));
}

void Spawn::startWithTarget(Node* node) {
    // The base goes first: if a child's start stops the spawn, the target stays cleared and the
    // remaining children are not started.
    ActionInterval::startWithTarget(node);
    finished.assign(actions.size(), false);
    for (auto& action : actions) {
        action->startWithTarget(node);
        if (!getTarget()) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (!finished[i]) actions[i]->stop();
    // Marking all as finished keeps a second stop() from reaching the children again.
    finished.assign(actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    updateProgress(t);
}

void Spawn::updateProgress(double t) {
    const double total = getPreciseDuration();
    const double time = t >= 1.0 ? total : t * total;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (finished[i]) continue;
        FiniteTimeAction& action = *actions[i];
        const double seconds = action.getPreciseDuration();
        // The longest actions follow t itself (an easing may take it past 1 and back); the
        // shorter ones finish on their end state when their time is up.
        const bool longest = seconds >= total;
        const bool finishes = longest ? t >= 1.0 : time + kTolerance >= seconds;
        // With children of 1 and 4 seconds, t = 0.125 is time 0.5: the short one is shown 0.5, the
        // long one 0.125.
        const double progress = finishes ? 1.0 : (longest ? t : time / seconds);
        showProgress(action, progress);
        if (!getTarget()) return;
        if (finishes) {
            action.stop();
            finished[i] = true;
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
    // With times at 0 the duration is 0 and the action is never started.
    repeat->setDuration(action->getPreciseDuration() * static_cast<double>(times));
    repeat->action = std::move(action);
    repeat->times = times;
    return repeat;
}

std::unique_ptr<Action> Repeat::clone() const {
    auto copy = cloneFinite(*action);
    return copy ? create(std::move(copy), times) : nullptr;
}

std::unique_ptr<Action> Repeat::reverse() const {
    auto reversed = reverseFinite(*action);
    return reversed ? create(std::move(reversed), times) : nullptr;
}

void Repeat::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    completed = 0;
    innerRunning = false;
}

void Repeat::stop() {
    if (innerRunning) action->stop();
    innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    updateProgress(t);
}

void Repeat::updateProgress(double t) {
    const double round = action->getPreciseDuration();
    const double time = t >= 1.0 ? getPreciseDuration() : t * getPreciseDuration();
    // The number of rounds that should be over by now: all of them at the end or when a round
    // takes no time. Four rounds of 0.5 seconds at t = 0.65 give time 1.3, so floor(2.6) = 2 are
    // due, and the third is then shown (1.3 - 1.0) / 0.5 = 0.6.
    std::uint64_t due = times;
    if (t < 1.0 && round > 0.0)
        due = std::min<std::uint64_t>(times,
                                      static_cast<std::uint64_t>(std::floor((time + kTolerance) / round)));

    const std::uint64_t firstRound = completed;
    while (completed < due) {
        if (completed - firstRound == kMaxRoundsPerUpdate) {
            log("repeat: skipped %llu rounds that fell into one frame",
                static_cast<unsigned long long>(due - completed));
            if (innerRunning) action->stop();
            innerRunning = false;
            // Skipped rounds count as done, so the round shown below still matches the time.
            completed = due;
            break;
        }
        if (!innerRunning) {
            action->startWithTarget(getTarget());
            innerRunning = true;
            if (!getTarget()) return;
        }
        showProgress(*action, 1.0);
        if (!getTarget()) return;
        action->stop();
        innerRunning = false;
        ++completed;
    }
    // Without this return a finished repeat would start one round too many.
    if (completed >= times) return;
    if (!innerRunning) {
        action->startWithTarget(getTarget());
        innerRunning = true;
        if (!getTarget()) return;
    }
    const double inRound = round > 0.0 ? (time - static_cast<double>(completed) * round) / round : 0.0;
    // The tolerance may count a round as over just before its time, which makes inRound slightly
    // negative; the clamp shows the new round at its start.
    showProgress(*action, std::clamp(inRound, 0.0, 1.0));
}

// ---- RepeatForever ----

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<ActionInterval> action) {
    if (!action) {
        log("repeat forever: refused a missing action");
        return nullptr;
    }
    std::unique_ptr<RepeatForever> repeat(new RepeatForever());
    repeat->action = std::move(action);
    return repeat;
}

std::unique_ptr<Action> RepeatForever::clone() const {
    auto copy = cloneInterval(*action);
    return copy ? create(std::move(copy)) : nullptr;
}

std::unique_ptr<Action> RepeatForever::reverse() const {
    auto reversed = reverseInterval(*action);
    return reversed ? create(std::move(reversed)) : nullptr;
}

void RepeatForever::startWithTarget(Node* node) {
    // The base goes first, so that a stop during the child's start is not undone by setting the
    // target afterwards.
    Action::startWithTarget(node);
    action->startWithTarget(node);
}

void RepeatForever::stop() {
    action->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!getTarget()) return;
    action->step(dt);
    // A finished round hands the time it did not use to the next, within this frame.
    for (std::uint64_t rounds = 0; getTarget() && action->isDone(); ++rounds) {
        // Read before the restart, which sets elapsed back to 0. A 0.5 second action at 1.2
        // elapsed leaves 0.7; the next round uses 0.5 of that and leaves 0.2, which the round
        // after it takes without finishing.
        const double leftover = action->getElapsed() - action->getPreciseDuration();
        action->stop();
        action->startWithTarget(getTarget());
        // A round of no length would be done again at once without end, so it gets one round per
        // step. Leftover can be just below zero when the tolerance ended the round. At the cap the
        // rest of the time is dropped. In these cases the new round, already started, waits for
        // the next step.
        if (!getTarget() || action->getPreciseDuration() <= 0.0 || leftover <= 0.0 ||
            rounds == kMaxRoundsPerUpdate)
            return;
        action->step(static_cast<float>(leftover));
    }
}

}  // namespace engine
