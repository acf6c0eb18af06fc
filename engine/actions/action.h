#pragma once

#include <memory>

namespace engine {

class Node;

// Something that changes a node over time. The scheduler starts it with startWithTarget, calls
// step(dt) every frame until isDone(), then stop(). Actions are owned by the scheduler on behalf
// of their node and die with it.
class Action {
  public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // A fresh copy of the action as it was created (not started).
    virtual std::unique_ptr<Action> clone() const = 0;
    // The action that undoes this one, or null when there is none.
    virtual std::unique_ptr<Action> reverse() const { return nullptr; }

    virtual void startWithTarget(Node* node);
    // Leaves the target as it is and forgets it.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Shows the state at progress t, 0 at the start and 1 at the end.
    virtual void update(float t);

    Node* getTarget() const { return target; }
    // The node the action was started on (kept after stop).
    Node* getOriginalTarget() const { return originalTarget; }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }

  protected:
    Action() = default;

  private:
    Node* target = nullptr;
    Node* originalTarget = nullptr;
    int tag = kInvalidTag;
};

// An action that takes a known time.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return static_cast<float>(duration); }
    // The duration as composites add it up (a repeat of 4294967295 rounds needs more than a float).
    double getPreciseDuration() const { return duration; }

  protected:
    FiniteTimeAction() = default;
    void setDuration(double value) { duration = value; }

  private:
    double duration = 0.0;
};

// Happens at once, on the first step.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done; }
    void startWithTarget(Node* node) override;
    void step(float dt) override;

  protected:
    ActionInstant() = default;

  private:
    bool done = false;
};

// Runs over a duration. Derived actions set their duration with initWithDuration and show their
// state in update(t). Elapsed time is kept in double precision and a step that lands within a
// microsecond of the end counts as the end, so that frames of 1/60 s end an action on the frame
// a person would expect; the last update is always update(1).
class ActionInterval : public FiniteTimeAction {
  public:
    // Seconds closer than this to an end count as reaching it.
    static constexpr double kTimeTolerance = 1e-6;

    // False for a negative, infinite or NaN duration (the action then keeps a zero duration).
    bool initWithDuration(float seconds);

    double getElapsed() const { return elapsed; }
    bool isDone() const override;
    void startWithTarget(Node* node) override;
    void step(float dt) override;

    // Shows the state at progress t in double precision. Composite and eased actions override it
    // to keep long runs exact; the default calls update(t).
    virtual void updateProgress(double t);

  protected:
    ActionInterval() = default;

  private:
    double elapsed = 0.0;
};

// A copy of a finite action (clone() keeps the dynamic type).
std::unique_ptr<FiniteTimeAction> cloneFinite(const FiniteTimeAction& action);
std::unique_ptr<ActionInterval> cloneInterval(const ActionInterval& action);
// The reverse as a finite action; null when there is none.
std::unique_ptr<FiniteTimeAction> reverseFinite(const FiniteTimeAction& action);
std::unique_ptr<ActionInterval> reverseInterval(const ActionInterval& action);

}  // namespace engine
