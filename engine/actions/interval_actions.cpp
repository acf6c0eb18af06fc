#include "engine/actions/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine {

namespace {

// Makes an action of type T whose duration is accepted; null otherwise.
template <class T>
std::unique_ptr<T> withDuration(std::unique_ptr<T> action, float duration) {
    if (!action->initWithDuration(duration)) return nullptr;
    return action;
}

// a at 0, b exactly at 1.
float mix(float a, float b, float t) {
    return std::lerp(a, b, t);
}

}  // namespace

// ---- MoveBy / MoveTo ----

std::unique_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    std::unique_ptr<MoveBy> action(new MoveBy());
    action->delta_ = delta;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> MoveBy::clone() const {
    return create(getDuration(), delta_);
}

std::unique_ptr<Action> MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    end_ = start_ + delta_;
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Movement made by others since our last update moves our whole path along.
    const Vec2 moved = target->getPosition() - previous_;
    start_ += moved;
    end_ += moved;
    const Vec2 position = t == 1.0f ? end_ : Vec2(mix(start_.x, end_.x, t), mix(start_.y, end_.y, t));
    target->setPosition(position);
    previous_ = position;
}

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    std::unique_ptr<MoveTo> action(new MoveTo());
    action->position_ = position;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> MoveTo::clone() const {
    return create(getDuration(), position_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = position_ - start_;
    end_ = position_;
}

// ---- JumpBy / JumpTo ----

std::unique_ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    std::unique_ptr<JumpBy> action(new JumpBy());
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = std::max(jumps, 1);
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> JumpBy::clone() const {
    return create(getDuration(), delta_, height_, jumps_);
}

std::unique_ptr<Action> JumpBy::reverse() const {
    return create(getDuration(), -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    end_ = start_ + delta_;
}

void JumpBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const Vec2 moved = target->getPosition() - previous_;
    start_ += moved;
    end_ += moved;
    Vec2 position = end_;
    if (t != 1.0f) {
        // Each hop is a parabola from 0 up to height and back over 1 / jumps of the time.
        const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        const float lift = height_ * 4.0f * hop * (1.0f - hop);
        position = {mix(start_.x, end_.x, t), mix(start_.y, end_.y, t) + lift};
    }
    target->setPosition(position);
    previous_ = position;
}

std::unique_ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    std::unique_ptr<JumpTo> action(new JumpTo());
    action->position_ = position;
    action->height_ = height;
    action->jumps_ = std::max(jumps, 1);
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> JumpTo::clone() const {
    return create(getDuration(), position_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = position_ - start_;
    end_ = position_;
}

// ---- ScaleTo ----

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    std::unique_ptr<ScaleTo> action(new ScaleTo());
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) target->setScale(mix(startX_, endX_, t), mix(startY_, endY_, t));
}

// ---- RotateBy ----

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    std::unique_ptr<RotateBy> action(new RotateBy());
    action->delta_ = degrees;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> RotateBy::clone() const {
    return create(getDuration(), delta_);
}

std::unique_ptr<Action> RotateBy::reverse() const {
    return create(getDuration(), -delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) target->setRotation(mix(start_, start_ + delta_, t));
}

// ---- FadeTo / FadeIn / FadeOut ----

std::unique_ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    std::unique_ptr<FadeTo> action(new FadeTo());
    action->to_ = opacity;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> FadeTo::clone() const {
    return create(getDuration(), to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const float opacity = mix(static_cast<float>(from_), static_cast<float>(to_), t);
    target->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 255.0f))));
}

std::unique_ptr<FadeIn> FadeIn::create(float duration) {
    std::unique_ptr<FadeIn> action(new FadeIn());
    action->to_ = 255;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> FadeIn::clone() const {
    return create(getDuration());
}

std::unique_ptr<Action> FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

std::unique_ptr<FadeOut> FadeOut::create(float duration) {
    std::unique_ptr<FadeOut> action(new FadeOut());
    action->to_ = 0;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> FadeOut::clone() const {
    return create(getDuration());
}

std::unique_ptr<Action> FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

// ---- DelayTime ----

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    return withDuration(std::unique_ptr<DelayTime>(new DelayTime()), duration);
}

std::unique_ptr<Action> DelayTime::clone() const {
    return create(getDuration());
}

std::unique_ptr<Action> DelayTime::reverse() const {
    return create(getDuration());
}

void DelayTime::update(float) {}

}  // namespace engine
