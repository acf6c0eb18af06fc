#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Action;

// Steps the actions and timers of the nodes in the running scene, in the order they were
// started. A node belongs to the scheduler only through what it started: removing a node (or
// stopping an action or timer) marks the entry dead at once and frees it after the current step,
// so actions and timers may stop anything, including themselves, while they run.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One frame: actions first, then timers. Entries of nodes outside the running scene wait.
    // Entries added during the step start with the next one.
    void update(float dt);

    // ---- actions ----
    Action* addAction(std::unique_ptr<Action> action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // ---- timers ----
    // repeat: false fires once after interval; true fires every interval (every frame for 0).
    void schedule(TimerCallback callback, Node* target, float interval, bool repeat, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(Node* target);

    // Every node with a live action or timer, once each (those with actions first).
    // Each of them should be in a scene: the health checks of long random runs ask.
    std::vector<const Node*> getLiveTargets() const;

    // Whether a step would run anything: a live action or timer of a node in the running scene.
    bool hasLiveWork() const;

    // Drops everything (tear-down).
    void clear();

  private:
    struct ActionEntry;
    struct TimerEntry;
    class Busy;

    void stepActions(float dt);
    void stepTimers(float dt);
    void compact();

    std::vector<std::unique_ptr<ActionEntry>> actions;
    std::vector<std::unique_ptr<TimerEntry>> timers;
    int busyDepth = 0;
};

}  // namespace engine
