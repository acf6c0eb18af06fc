/*
 * Steps the actions and timers of nodes on each update, actions first. Entries are held by pointer
 * and marked dead rather than erased during a walk; the Busy guard counts nested walks, and
 * compact frees the dead when the last one ends. A callback or a stopping action may therefore add
 * or remove entries, its own included, without freeing memory the loop still uses. Targets are not
 * owned, and stepping asks them whether they run, so a node's entries must be removed before the
 * node is destroyed.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/actions/action.h"

namespace engine {

namespace {

// A repeating timer fires at most this often in one step, so one long frame cannot stall the
// game in a storm of catch-up calls.
constexpr int kMaxFiresPerStep = 10;

}  // namespace

struct Scheduler::ActionEntry {
    Node* target;
    std::unique_ptr<Action> action;
    bool alive = true;
};

struct Scheduler::TimerEntry {
    Node* target;
    std::string key;
    TimerCallback callback;
    double interval;
    bool repeat;
    double elapsed = 0.0;
    bool alive = true;
};

// Marks the scheduler busy while entries are being walked or stopped: dead entries are freed
// only when the outermost walk ends, because a stopping action may be the one that is running.
class Scheduler::Busy {
  public:
    explicit Busy(Scheduler& owner) : scheduler(owner) { ++scheduler.busyDepth; }
    ~Busy() {
        if (--scheduler.busyDepth == 0) scheduler.compact();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    Scheduler& scheduler;
};

// Defined here because the entry types are complete only in this source.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    Busy busy(*this);
    stepActions(dt);
    // A timer scheduled by an action just now is already counted when stepTimers starts, so it
    // receives this dt too.
    stepTimers(dt);
}

void Scheduler::stepActions(float dt) {
    // Entries added while stepping start with the next step; entries are reached by index
    // because actions may start others (the vector may grow and move).
    const std::size_t count = actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        ActionEntry* entry = actions[i].get();
        if (!entry->alive || !entry->target->isRunning()) continue;
        entry->action->step(dt);
        // The step may have removed this very action, which has then been stopped already.
        // Clearing alive before stop keeps a nested removal from stopping it twice.
        if (entry->alive && entry->action->isDone()) {
            entry->alive = false;
            entry->action->stop();
        }
    }
}

void Scheduler::stepTimers(float dt) {
    const std::size_t count = timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimerEntry* entry = timers[i].get();
        if (!entry->alive || !entry->target->isRunning()) continue;
        entry->elapsed += dt;
        // A repeating timer with interval zero fires once per step with the step's own time; the
        // loop below would repeat it up to the cap.
        if (entry->repeat && entry->interval <= 0.0) {
            entry->elapsed = 0.0;
            entry->callback(dt);
            continue;
        }
        // The tolerance lets a tick that rounding left just short fire now; elapsed may then dip
        // slightly below zero, which keeps the rhythm. alive is tested each time because a
        // callback may unschedule its own timer.
        for (int fires = 0;
             entry->alive && entry->elapsed + ActionInterval::kTimeTolerance >= entry->interval; ++fires) {
            if (!entry->repeat) {
                // Dead before the call, so the callback may schedule the same key again.
                entry->alive = false;
                entry->callback(static_cast<float>(entry->elapsed));
                break;
            }
            // The backlog is dropped, not carried over: at interval 0.5 a step of 6 seconds owes
            // 12 calls, makes 10 and discards the remaining 1.0.
            if (fires == kMaxFiresPerStep) {
                entry->elapsed = 0.0;
                break;
            }
            entry->elapsed -= entry->interval;
            entry->callback(static_cast<float>(entry->interval));
        }
    }
}

void Scheduler::compact() {
    std::erase_if(actions, [](const std::unique_ptr<ActionEntry>& e) { return !e->alive; });
    std::erase_if(timers, [](const std::unique_ptr<TimerEntry>& e) { return !e->alive; });
}

// The entry takes ownership; the returned pointer is a plain handle that goes stale once the
// finished or removed action is freed.
Action* Scheduler::addAction(std::unique_ptr<Action> action, Node* target) {
    if (!action || !target) return nullptr;
    Action* raw = action.get();
    actions.push_back(std::make_unique<ActionEntry>(ActionEntry{target, std::move(action)}));
    raw->startWithTarget(target);
    return raw;
}

void Scheduler::removeAction(Action* action) {
    Busy busy(*this);
    for (auto& entry : actions) {
        if (entry->alive && entry->action.get() == action) {
            entry->alive = false;
            entry->action->stop();
            // Leaving at once matters: stop may add actions, and a growing vector would invalidate
            // this loop's iterators.
            break;
        }
    }
}

void Scheduler::removeActionByTag(int tag, Node* target) {
    Busy busy(*this);
    for (auto& entry : actions) {
        if (entry->alive && entry->target == target && entry->action->getTag() == tag) {
            entry->alive = false;
            entry->action->stop();
            break;
        }
    }
}

void Scheduler::removeAllActionsFromTarget(Node* target) {
    Busy busy(*this);
    // By index: stopping an action may stop others.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        ActionEntry* entry = actions[i].get();
        if (entry->alive && entry->target == target) {
            entry->alive = false;
            entry->action->stop();
        }
    }
}

Action* Scheduler::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : actions)
        if (entry->alive && entry->target == target && entry->action->getTag() == tag)
            return entry->action.get();
    return nullptr;
}

std::size_t Scheduler::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(actions.begin(), actions.end(),
                      [target](const auto& entry) { return entry->alive && entry->target == target; }));
}

// Entries whose target is not running do not count here, though getLiveTargets still lists them.
bool Scheduler::hasLiveWork() const {
    const auto live = [](const auto& entry) { return entry->alive && entry->target->isRunning(); };
    return std::any_of(actions.begin(), actions.end(), live) ||
           std::any_of(timers.begin(), timers.end(), live);
}

std::vector<const Node*> Scheduler::getLiveTargets() const {
    std::vector<const Node*> targets;
    const auto note = [&targets](const Node* target) {
        if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
    };
    for (const auto& entry : actions) {
        if (entry->alive) note(entry->target);
    }
    for (const auto& entry : timers) {
        if (entry->alive) note(entry->target);
    }
    return targets;
}

void Scheduler::schedule(TimerCallback callback, Node* target, float interval, bool repeat,
                         const std::string& key) {
    if (!callback || !target) return;
    // Keeps one live timer per key and target: an old one is replaced and its elapsed time lost. A
    // negative interval becomes 0, which for a repeating timer means every step.
    unschedule(key, target);
    timers.push_back(std::make_unique<TimerEntry>(
        TimerEntry{target, key, std::move(callback), std::max(0.0, static_cast<double>(interval)), repeat}));
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    Busy busy(*this);
    for (auto& entry : timers)
        if (entry->alive && entry->target == target && entry->key == key) entry->alive = false;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers.begin(), timers.end(), [&](const auto& entry) {
        return entry->alive && entry->target == target && entry->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    Busy busy(*this);
    for (auto& entry : timers)
        if (entry->alive && entry->target == target) entry->alive = false;
}

void Scheduler::clear() {
    // Actions are dropped without a call to their stop, unlike in the remove functions. During an
    // update, the freeing waits until it ends.
    Busy busy(*this);
    for (auto& entry : actions) entry->alive = false;
    for (auto& entry : timers) entry->alive = false;
}

}  // namespace engine
