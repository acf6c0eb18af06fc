#pragma once

#include <string>

#include "desktop/script.h"

namespace engine {
class Application;
class Director;
}  // namespace engine

namespace desktop {

// The length of one frame of virtual time.
inline constexpr float kFrameSeconds = 1.0f / kScriptFramesPerSecond;

// Plays a script on the running engine. Touches and keys go into the engine's input queue, as a
// person's would, and reach the game at the start of the next frame.
class ScriptPlayer {
  public:
    // `scriptName` prefixes messages ("tour.qs:12: ..."). The application is the one that the
    // background and foreground commands send away and bring back.
    ScriptPlayer(engine::Director& engineDirector, engine::Application& game, std::string name);

    // Runs the commands in order until the end, `quit`, the application ending itself or a stop
    // signal (which the caller tells). False (with a log line naming the script line) when a
    // command fails.
    bool play(const Script& script);

  private:
    struct Runner;

    bool fail(int line, const std::string& message) const;

    engine::Director& director;
    engine::Application& application;
    std::string scriptName;
};

}  // namespace desktop
