#pragma once

#include <string>

#include "engine/platform/window_view.h"

namespace engine {

// Starts SDL video and gives the director a view made with options (they also become the
// default view options). Headless sets SDL's offscreen video and dummy audio drivers first.
// False (and a log line) on failure.
bool startEngine(const std::string& name, const ViewOptions& options);

// The start tests use: headless, software renderer, the given window size.
bool startHeadless(int width, int height);

// Tears everything down (director state, view, SDL video) so the next start begins fresh.
void stopEngine();

}  // namespace engine
