#pragma once

#include <memory>

#include "engine/platform/application.h"

namespace game {

// The process's one GameApplication, for the start hook (SDL_main, which the Android activity and
// the desktop program both call). The first call writes the start line to the system log under
// the tag "main" and makes the application; it lives in its owner slot until the process ends.
// A later call in the same process (Android starts the game again in a process that outlived its
// activity) makes no second one: it writes the start line again and hands out the same object.
engine::Application& startGameApplication();

// What one launch left behind goes (the hit test's render target, the audio, the resource search
// path, the shared variables), so that a later start in this process begins as a new process
// would. For after the engine has stopped.
void endGameLaunch();

// A new game application of its own, for tools and tests that play launches side by side with
// the start hook's (the monkey restarts the game many times in one process).
std::unique_ptr<engine::Application> makeGameApplication();

}  // namespace game
