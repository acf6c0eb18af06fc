#include "app/design_scaling.h"

#include "engine/core/director.h"
#include "tracing/data/design_scaling.h"

namespace game {

namespace {

tracing::WindowSize asWindowSize(engine::Size window) {
    return {window.width, window.height};
}

engine::Size currentWindow() {
    return engine::Director::getInstance().getWinSize();
}

}  // namespace

engine::Vec2 designPoint(double x, double y, engine::Size window) {
    const tracing::WindowSize size = asWindowSize(window);
    return {tracing::designToWindowX(x, size), tracing::designToWindowY(y, size)};
}

engine::Vec2 designPoint(double x, double y) {
    return designPoint(x, y, currentWindow());
}

// A design unit's length is the scale: the glyph data holds the one rule for the frame size.
float designScale(engine::Size window) {
    return tracing::designToWindowY(1.0, asWindowSize(window));
}

float designScale() {
    return designScale(currentWindow());
}

engine::Vec2 stretchScale(engine::Size window) {
    const tracing::WindowSize size = asWindowSize(window);
    return {tracing::designToWindowX(1.0, size), tracing::designToWindowY(1.0, size)};
}

engine::Vec2 stretchScale() {
    return stretchScale(currentWindow());
}

float designScaleTimes(double factor) {
    return static_cast<float>(static_cast<double>(designScale()) * factor);
}

}  // namespace game
