#pragma once

#include <memory>

#include "app/screen.h"
#include "engine/core/scene.h"

namespace game {

// How a screen leaves: the running scene is replaced by the next screen's scene, either at once
// or through a fade of 1.0 s through black. The old scene and its screen are released by the
// engine after the replacement.

inline constexpr float kSceneFadeSeconds = 1.0f;

void showScene(std::unique_ptr<engine::Scene> scene);
// The next screen is built at once (its analytics and music start with the tap), but the pictures
// it does not have yet come over the frames of the fade's dark half: the tap's frame only builds
// nodes, and the black covers the pictures arriving (a picture later than the black shows in
// the frame it comes, never as a missing one).
void fadeToScene(SceneFactory makeScene);

// A screen change has been asked for and the new screen is not in yet. The screen that asked is
// leaving: one tap that changes the screen (or, on the level complete screen and the pickers, the
// glyph) must be the only one, so every screen hears no touch or key from then on, neither the
// other fingers of the same frame nor anything after it. During the fade the engine delivers none.
bool isLeavingScreen();

}  // namespace game
