#pragma once

#include "engine/platform/application.h"

namespace game {

// The game as the engine's life cycle sees it. It holds no data of its own.
class GameApplication : public engine::Application {
  public:
    // RGBA 8888, depth 24, stencil 8, no multisampling.
    void initContextAttributes() override;
    // The resource folder, and the splash screen's pictures decoding on the loader's worker while
    // the window is being made: the first frame waits for none of them.
    void prepareLaunch() override;
    // The window view, 60 frames a second, the first-launch report, the menu music, the resource
    // folder, then the splash screen. Always succeeds.
    bool launch() override;
    // The frame loop stops in the background (no frames, actions or timers) and starts again on
    // return; the music is left alone.
    void toBackground() override;
    void toForeground() override;
    // The screen the game is in (or about to enter) is built again for the new size, keeping
    // what can be kept (ScreenBase::rebuildScene).
    void windowResized() override;
};

}  // namespace game
