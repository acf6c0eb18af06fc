#pragma once

#include <memory>

#include "engine/core/scene.h"

// How a screen leaves: the running scene is replaced by the next screen's scene, either at once
// or through a fade of 1.0 s through black. The old scene and its screen are released by the
// engine after the replacement.

inline constexpr float kSceneFadeSeconds = 1.0f;

void showScene(std::unique_ptr<engine::Scene> scene);
void fadeToScene(std::unique_ptr<engine::Scene> scene);
