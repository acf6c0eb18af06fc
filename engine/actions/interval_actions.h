#pragma once

#include <cstdint>
#include <memory>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

namespace engine {

// Every create returns null when the duration is refused (negative, infinite or NaN).
//
// Moves stack: when something else moves the node at the same time (another move in a spawn),
// both movements add up.

class MoveBy : public ActionInterval {
  public:
    static std::unique_ptr<MoveBy> create(float duration, Vec2 delta);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

  protected:
    MoveBy() = default;
    Vec2 delta;
    Vec2 start;
    Vec2 end;  // where this run ends (shifted by other movement)
    Vec2 previous;
};

class MoveTo : public MoveBy {
  public:
    static std::unique_ptr<MoveTo> create(float duration, Vec2 position);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* node) override;

  private:
    Vec2 position;
};

// Jumps by delta in `jumps` hops of the given height (parabolas).
class JumpBy : public ActionInterval {
  public:
    static std::unique_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

  protected:
    JumpBy() = default;
    Vec2 delta;
    float height = 0.0f;
    int jumps = 1;
    Vec2 start;
    Vec2 end;  // where this run ends (shifted by other movement)
    Vec2 previous;
};

class JumpTo : public JumpBy {
  public:
    static std::unique_ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* node) override;

  private:
    Vec2 position;
};

class ScaleTo : public ActionInterval {
  public:
    static std::unique_ptr<ScaleTo> create(float duration, float scale);
    static std::unique_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

  private:
    ScaleTo() = default;
    float endX = 1.0f, endY = 1.0f;
    float startX = 1.0f, startY = 1.0f;
};

// Turns by degrees (clockwise for positive angles).
class RotateBy : public ActionInterval {
  public:
    static std::unique_ptr<RotateBy> create(float duration, float degrees);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

  private:
    RotateBy() = default;
    float delta = 0.0f;
    float start = 0.0f;
};

// From the node's opacity at the start to a given one.
class FadeTo : public ActionInterval {
  public:
    static std::unique_ptr<FadeTo> create(float duration, std::uint8_t opacity);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

  protected:
    FadeTo() = default;
    std::uint8_t to = 255;
    std::uint8_t from = 255;
};

// To full opacity.
class FadeIn : public FadeTo {
  public:
    static std::unique_ptr<FadeIn> create(float duration);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
};

// To full transparency.
class FadeOut : public FadeTo {
  public:
    static std::unique_ptr<FadeOut> create(float duration);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
};

// Waits.
class DelayTime : public ActionInterval {
  public:
    static std::unique_ptr<DelayTime> create(float duration);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<Action> reverse() const override;
    void update(float t) override;
};

}  // namespace engine
