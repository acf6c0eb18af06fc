/*
 * Actions that do all their work in one update call and ignore the progress value. Show and Hide
 * reverse into each other, while CallFunc reverses into a copy of itself. Without a target, an
 * update does nothing.
 */
#include "engine/actions/instant_actions.h"

#include "engine/core/node.h"

namespace engine {

std::unique_ptr<Place> Place::create(Vec2 position) {
    return std::make_unique<Place>(position);
}

std::unique_ptr<Action> Place::clone() const {
    return std::make_unique<Place>(position);
}

void Place::update(float) {
    if (Node* node = getTarget()) node->setPosition(position);
}

std::unique_ptr<Show> Show::create() {
    return std::make_unique<Show>();
}

std::unique_ptr<Action> Show::clone() const {
    return create();
}

std::unique_ptr<Action> Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (Node* node = getTarget()) node->setVisible(true);
}

std::unique_ptr<Hide> Hide::create() {
    return std::make_unique<Hide>();
}

std::unique_ptr<Action> Hide::clone() const {
    return create();
}

std::unique_ptr<Action> Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (Node* node = getTarget()) node->setVisible(false);
}

std::unique_ptr<RemoveSelf> RemoveSelf::create() {
    return std::make_unique<RemoveSelf>();
}

std::unique_ptr<Action> RemoveSelf::clone() const {
    return create();
}

void RemoveSelf::update(float) {
    if (Node* node = getTarget()) node->removeFromParent();
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> function) {
    // Calling an empty std::function throws, so one is turned away here instead of failing later
    // in update.
    if (!function) return nullptr;
    return std::make_unique<CallFunc>(std::move(function));
}

std::unique_ptr<Action> CallFunc::clone() const {
    // Copies the function object: state captured by value is duplicated, while anything captured
    // by reference or pointer is shared with the original.
    return create(function);
}

std::unique_ptr<Action> CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    // The target only decides whether the call happens; the function is not given the node.
    if (getTarget()) function();
}

}  // namespace engine
