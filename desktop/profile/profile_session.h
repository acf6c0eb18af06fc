#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "desktop/profile/frame_profile.h"
#include "desktop/profile/memory_profile.h"
#include "desktop/profile/window_profile.h"

namespace engine {
class Director;
}

namespace desktop {

// What --profile does: from the start of the program it follows the director's frames, and at
// the end reports their CPU time a part (game logic, scene visit, drawing) for each screen, the
// memory each screen held (resident set and texture cache), and how long after the start the
// first frame was drawn; and for a run in a window, the CPU and frames per second of each screen
// and the time from input to its present.
class ProfileSession {
  public:
    explicit ProfileSession(engine::Director& engineDirector);
    ~ProfileSession();
    ProfileSession(const ProfileSession&) = delete;
    ProfileSession& operator=(const ProfileSession&) = delete;

    std::string report() const;

  private:
    struct FirstFrame {
        std::string screen;
        double sinceSession = 0.0;  // seconds
        std::optional<double> sinceProcessStart;
    };

    void mark(engine::FramePhase phase);

    engine::Director& director;
    std::chrono::steady_clock::time_point began;
    FrameProfile frames;
    MemoryProfile memory;
    WindowProfile window;
    bool drawing = false;
    std::optional<FirstFrame> firstFrame;
};

}  // namespace desktop
