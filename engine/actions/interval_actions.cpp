/*
 * Actions that change a node's position, scale, rotation or opacity over time, plus a plain delay.
 * The create functions store the wanted change or end value, startWithTarget reads the node's
 * current state as the starting point, and update blends from there by progress t. A start with a
 * non-null node therefore has to come before the first update. Clones are built from the creation
 * values, not from the state of a run.
 */
#include "engine/actions/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine {

namespace {

// Makes an action of type T whose duration is accepted; null otherwise.
template <class T>
std::unique_ptr<T> withDuration(std::unique_ptr<T> action, float duration) {
    // The action was taken by value, so a refused one is freed here.
    if (!action->initWithDuration(duration)) return nullptr;
    return action;
}

// a at 0, b exactly at 1.
float mix(float a, float b, float t) {
    // Values of t outside 0..1 are not clamped but extrapolate: mix(10, 20, 1.1) gives 21.
    return std::lerp(a, b, t);
}

}  // namespace

// ---- MoveBy / MoveTo ----

std::unique_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    std::unique_ptr<MoveBy> action(new MoveBy());
    action->delta = delta;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> MoveBy::clone() const {
    return create(getDuration(), delta);
}

std::unique_ptr<Action> MoveBy::reverse() const {
    return create(getDuration(), -delta);
}

void MoveBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    // previous equals the current position, so the first update finds no outside movement unless
    // something moved the node in between.
    start = previous = node->getPosition();
    end = start + delta;
}

// Example: a path from 0 to 100 has put the node at 50 when something else pushes it to 60. The
// next update sees moved = 10 and shifts the path to 10..110, so t = 0.6 gives 70.
void MoveBy::update(float t) {
    Node* node = getTarget();
    if (!node) return;
    // Movement made by others since our last update moves our whole path along.
    const Vec2 moved = node->getPosition() - previous;
    start += moved;
    end += moved;
    const Vec2 position = t == 1.0f ? end : Vec2(mix(start.x, end.x, t), mix(start.y, end.y, t));
    node->setPosition(position);
    // Remembers what was written here, so that the next update can tell its own movement from that
    // of others.
    previous = position;
}

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    std::unique_ptr<MoveTo> action(new MoveTo());
    action->position = position;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> MoveTo::clone() const {
    return create(getDuration(), position);
}

// The base start computes end from whatever delta holds, so both are replaced afterwards. end is
// taken straight from position, because start + delta could miss it by a rounding error.
void MoveTo::startWithTarget(Node* node) {
    MoveBy::startWithTarget(node);
    delta = position - start;
    end = position;
}

// ---- JumpBy / JumpTo ----

std::unique_ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    std::unique_ptr<JumpBy> action(new JumpBy());
    action->delta = delta;
    action->height = height;
    // At least one hop: a negative count would make hop negative and push the arc below the path.
    action->jumps = std::max(jumps, 1);
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> JumpBy::clone() const {
    return create(getDuration(), delta, height, jumps);
}

std::unique_ptr<Action> JumpBy::reverse() const {
    // The height keeps its sign, so the way back also hops upwards.
    return create(getDuration(), -delta, height, jumps);
}

void JumpBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    start = previous = node->getPosition();
    end = start + delta;
}

void JumpBy::update(float t) {
    Node* node = getTarget();
    if (!node) return;
    const Vec2 moved = node->getPosition() - previous;
    start += moved;
    end += moved;
    Vec2 position = end;
    if (t != 1.0f) {
        // Each hop is a parabola from 0 up to height and back over 1 / jumps of the time.
        const float hop = std::fmod(t * static_cast<float>(jumps), 1.0f);
        // The factor 4 makes the peak equal height at hop = 0.5. With height 40 and 2 jumps, t =
        // 0.125 gives hop 0.25 and lift 30, and t = 0.25 gives the full 40.
        const float lift = height * 4.0f * hop * (1.0f - hop);
        position = {mix(start.x, end.x, t), mix(start.y, end.y, t) + lift};
    }
    node->setPosition(position);
    // Includes the lift; otherwise the next update would take the hop for outside movement and
    // shift the path by it.
    previous = position;
}

std::unique_ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    std::unique_ptr<JumpTo> action(new JumpTo());
    action->position = position;
    action->height = height;
    action->jumps = std::max(jumps, 1);
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> JumpTo::clone() const {
    return create(getDuration(), position, height, jumps);
}

// As in MoveTo, the target position replaces the end that the base start worked out.
void JumpTo::startWithTarget(Node* node) {
    JumpBy::startWithTarget(node);
    delta = position - start;
    end = position;
}

// ---- ScaleTo ----

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    std::unique_ptr<ScaleTo> action(new ScaleTo());
    action->endX = scaleX;
    action->endY = scaleY;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> ScaleTo::clone() const {
    return create(getDuration(), endX, endY);
}

// Read anew at each start, so a second run straight after a finished one begins at the end scale
// and changes nothing.
void ScaleTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startX = node->getScaleX();
    startY = node->getScaleY();
}

// Writes absolute values, so unlike the moves it overwrites scale changes that others make during
// the run.
void ScaleTo::update(float t) {
    if (Node* node = getTarget()) node->setScale(mix(startX, endX, t), mix(startY, endY, t));
}

// ---- RotateBy ----

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    std::unique_ptr<RotateBy> action(new RotateBy());
    action->delta = degrees;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> RotateBy::clone() const {
    return create(getDuration(), delta);
}

std::unique_ptr<Action> RotateBy::reverse() const {
    return create(getDuration(), -delta);
}

void RotateBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    start = node->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped here: a start of 350 with a delta of 20 ends at 370.
    if (Node* node = getTarget()) node->setRotation(mix(start, start + delta, t));
}

// ---- FadeTo / FadeIn / FadeOut ----

std::unique_ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    std::unique_ptr<FadeTo> action(new FadeTo());
    action->to = opacity;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> FadeTo::clone() const {
    return create(getDuration(), to);
}

void FadeTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    from = node->getOpacity();
}

void FadeTo::update(float t) {
    Node* node = getTarget();
    if (!node) return;
    const float opacity = mix(static_cast<float>(from), static_cast<float>(to), t);
    // Clamped because progress outside 0..1 can leave the byte range: 0 to 255 at t = 1.1 gives
    // 280.5, which becomes 255. Rounding turns 127.5 into 128 instead of cutting it to 127.
    node->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 255.0f))));
}

// Starts from the node's current opacity, not from 0, so a node that is already opaque shows no
// change.
std::unique_ptr<FadeIn> FadeIn::create(float duration) {
    std::unique_ptr<FadeIn> action(new FadeIn());
    action->to = 255;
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
    action->to = 0;
    return withDuration(std::move(action), duration);
}

std::unique_ptr<Action> FadeOut::clone() const {
    return create(getDuration());
}

// Fades to full opacity, not back to the opacity the node had before the fade out.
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

// Nothing to show: the wait comes from the duration alone, which is also why the reverse is the
// same delay.
void DelayTime::update(float) {}

}  // namespace engine
