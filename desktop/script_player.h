#pragma once

#include <string>

#include "desktop/script.h"

namespace desktop {

class FrameStepper;

// Plays a script on the running engine. Touches and keys go into the engine's input queue, as a
// person's would, and reach the game at the start of the next frame.
class ScriptPlayer {
  public:
    // `scriptName` prefixes messages ("tour.qs:12: ...").
    ScriptPlayer(FrameStepper& frames, std::string scriptName);

    // Runs the commands in order until the end, `quit`, or the application ending itself. False
    // (with a log line naming the script line) when a command fails.
    bool play(const Script& script);

  private:
    struct Runner;

    bool fail(int line, const std::string& message) const;

    FrameStepper& frames_;
    std::string scriptName_;
};

}  // namespace desktop
