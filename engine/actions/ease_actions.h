#pragma once

#include <memory>

#include "engine/actions/action.h"

namespace engine {

// Runs an action through an easing curve f: the inner action shows f(t) at progress t.
// f(0) = 0 and f(1) = 1 exactly. Every create returns null when the action is null.
class EaseAction : public ActionInterval {
  public:
    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;
    void updateProgress(double t) override;
    ActionInterval* getInnerAction() const { return inner.get(); }

  protected:
    EaseAction() = default;
    bool initWithAction(std::unique_ptr<ActionInterval> action);
    virtual double ease(double t) const = 0;
    std::unique_ptr<ActionInterval> cloneInner() const;
    std::unique_ptr<ActionInterval> reverseInner() const;

  private:
    std::unique_ptr<ActionInterval> inner;
};

// Overshoots the end a little, then settles on it.
class EaseBackOut : public EaseAction {
  public:
    static std::unique_ptr<EaseBackOut> create(std::unique_ptr<ActionInterval> action);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;

  protected:
    double ease(double t) const override;
};

// Pulls back a little before moving on (the reverse of EaseBackOut).
class EaseBackIn : public EaseAction {
  public:
    static std::unique_ptr<EaseBackIn> create(std::unique_ptr<ActionInterval> action);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;

  protected:
    double ease(double t) const override;
};

// Pulls back a little before the start and overshoots a little past the end.
class EaseBackInOut : public EaseAction {
  public:
    static std::unique_ptr<EaseBackInOut> create(std::unique_ptr<ActionInterval> action);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;

  protected:
    double ease(double t) const override;
};

// Starts slowly along a quarter sine wave.
class EaseSineIn : public EaseAction {
  public:
    static std::unique_ptr<EaseSineIn> create(std::unique_ptr<ActionInterval> action);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;

  protected:
    double ease(double t) const override;
};

// Starts quickly along a quarter sine wave (the reverse of EaseSineIn).
class EaseSineOut : public EaseAction {
  public:
    static std::unique_ptr<EaseSineOut> create(std::unique_ptr<ActionInterval> action);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;

  protected:
    double ease(double t) const override;
};

}  // namespace engine
