#include "tracing/data/design_scaling.h"

namespace tracing {

namespace {

float frameWidth(WindowSize window) {
    return window.width < window.height ? 768.0f : 1024.0f;
}
float frameHeight(WindowSize window) {
    return window.width > window.height ? 768.0f : 1024.0f;
}

float scaleCoordinate(double design, float windowExtent, float frameExtent) {
    const auto asFloat = static_cast<float>(design);
    if (static_cast<double>(asFloat) == design) return (windowExtent / frameExtent) * asFloat;
    return static_cast<float>(static_cast<double>(windowExtent) / frameExtent * design);
}

}  // namespace

float designToWindowX(double x, WindowSize window) {
    return scaleCoordinate(x, window.width, frameWidth(window));
}

float designToWindowY(double y, WindowSize window) {
    return scaleCoordinate(y, window.height, frameHeight(window));
}

DesignPoint designToWindow(DesignPoint design, WindowSize window) {
    return {designToWindowX(design.x, window), designToWindowY(design.y, window)};
}

}  // namespace tracing
