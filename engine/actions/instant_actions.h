/*
 * Declares one-shot actions that place, show, hide or remove a node, or call a function. Each puts
 * its effect in update, and the create functions hand ownership to the caller. Place and
 * RemoveSelf do not override reverse, so they keep the base behaviour.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

namespace engine {

// Puts the node at a position.
class Place : public ActionInstant {
  public:
    static std::unique_ptr<Place> create(Vec2 position);
    explicit Place(Vec2 place) : position(place) {}
    std::unique_ptr<Action> clone() const override;
    void update(float t) override;

  private:
    Vec2 position;
};

// The earlier visibility is not recorded: reverse gives a Hide even if the node was visible
// before.
class Show : public ActionInstant {
  public:
    static std::unique_ptr<Show> create();
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void update(float t) override;
};

// Likewise, the reverse shows the node whatever its state was before hiding.
class Hide : public ActionInstant {
  public:
    static std::unique_ptr<Hide> create();
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void update(float t) override;
};

// Removes the node from its parent (with clean-up).
class RemoveSelf : public ActionInstant {
  public:
    static std::unique_ptr<RemoveSelf> create();
    std::unique_ptr<Action> clone() const override;
    void update(float t) override;
};

// Calls a function.
class CallFunc : public ActionInstant {
  public:
    // Null when the function is empty.
    static std::unique_ptr<CallFunc> create(std::function<void()> function);
    // Expects a non-empty function; create checks that before it gets here.
    explicit CallFunc(std::function<void()> call) : function(std::move(call)) {}
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void update(float t) override;

  private:
    std::function<void()> function;
};

}  // namespace engine
