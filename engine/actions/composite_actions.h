#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

// Actions one after another. Time that a finished action did not use goes to the next one, so
// each action ends exactly on its end state and the next begins where the time says.
class Sequence : public ActionInterval {
  public:
    // Null when the list is empty or holds a null action.
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<FiniteTimeAction>> actions);
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<FiniteTimeAction>> list;
        list.reserve(sizeof...(A));
        (list.push_back(std::move(actions)), ...);
        return create(std::move(list));
    }

    std::unique_ptr<Action> clone() const override;
    // The reversed actions in reverse order; null when one of them has no reverse.
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;
    void updateProgress(double t) override;

  private:
    Sequence() = default;

    std::vector<std::unique_ptr<FiniteTimeAction>> actions;
    std::vector<double> startTimes;  // of each action, in seconds from the start
    std::size_t next = 0;            // the first action not finished yet
    bool currentStarted = false;
};

// Actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static std::unique_ptr<Spawn> create(std::vector<std::unique_ptr<FiniteTimeAction>> actions);
    template <class... A>
    static std::unique_ptr<Spawn> create(std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<FiniteTimeAction>> list;
        list.reserve(sizeof...(A));
        (list.push_back(std::move(actions)), ...);
        return create(std::move(list));
    }

    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;
    void updateProgress(double t) override;

  private:
    Spawn() = default;

    std::vector<std::unique_ptr<FiniteTimeAction>> actions;
    std::vector<bool> finished;
};

// An action `times` times (up to 4294967295); each round starts where the last one ended.
class Repeat : public ActionInterval {
  public:
    // Null when action is null.
    static std::unique_ptr<Repeat> create(std::unique_ptr<FiniteTimeAction> action, std::uint32_t times);

    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;
    void updateProgress(double t) override;
    std::uint32_t getTimes() const { return times; }
    // Rounds finished so far.
    std::uint64_t getCompletedRounds() const { return completed; }

  private:
    Repeat() = default;

    std::unique_ptr<FiniteTimeAction> action;
    std::uint32_t times = 1;
    std::uint64_t completed = 0;
    bool innerRunning = false;
};

// An action again and again, until stopped.
class RepeatForever : public Action {
  public:
    // Null when action is null.
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<ActionInterval> action);

    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

  private:
    RepeatForever() = default;

    std::unique_ptr<ActionInterval> action;
};

}  // namespace engine
