#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/director.h"

namespace desktop {

// How long the parts of each frame took, from the director's phase marks: the game logic, the
// scene visit and the drawing, grouped by the screen that was running. Times come from a clock
// the profile is given: the thread's CPU time in the program, a fake one in tests.
class FrameProfile {
  public:
    using Clock = std::function<double()>;            // seconds
    using ScreenName = std::function<std::string()>;  // the screen running at a frame's end

    FrameProfile(Clock clock, ScreenName screenName);

    // The director's marks, in the order it gives them. A frame is counted at Done; the times
    // between marks go to the part the earlier mark began.
    void mark(engine::FramePhase phase);

    struct Spread {
        double median = 0.0;  // milliseconds
        double p99 = 0.0;
        double max = 0.0;
    };
    struct Figures {
        std::string screen;  // empty for all frames together
        std::size_t frames = 0;
        Spread logic, visit, draw;
        Spread logicAndVisit;  // the frame's work before it is drawn
        Spread whole;
    };
    // One entry per screen, in the order the screens first ran, then one for all frames.
    std::vector<Figures> figures() const;
    // The figures as a table, one line a screen.
    std::string report() const;

  private:
    struct Frame {
        std::size_t screen = 0;
        double logic = 0.0, visit = 0.0, draw = 0.0;
    };

    std::size_t screenIndex(const std::string& name);

    Clock frameClock;
    ScreenName currentScreen;
    std::optional<engine::FramePhase> openPhase;
    double phaseBegan = 0.0;
    Frame current;
    std::vector<Frame> frames;
    std::vector<std::string> screens;
};

// The nearest-rank percentile (0 < share <= 1) of the values; 0 for none.
double percentile(std::vector<double> values, double share);

// The calling thread's CPU time in seconds.
double threadCpuSeconds();
// The CPU time of all the process's threads in seconds.
double processCpuSeconds();

}  // namespace desktop
