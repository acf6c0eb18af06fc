#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/window_loop.h"
#include "engine/core/director.h"

namespace desktop {

// A run in a window as the machine and the child feel it: for each screen, the CPU the whole
// process used per second of wall time, the frames presented per second, the longest frame in
// wall time (what a child sees freeze, the main thread's waits included), and for every input
// event on it the time from its arrival to the present of the first frame that showed it (an
// event whose frame changed nothing on screen showed nothing and is not counted). An event counts
// for the screen it arrived on, also when its frame opens the next one. Frames longer than one or
// two frame intervals at 60 Hz are counted, and the longest of the run listed with the moment of
// the run they ended at, the main thread's CPU since the frame before ended (a frame far longer
// than its CPU waited, for a processor, the display server or a lock, rather than worked) and its
// wall time in each of the director's phases (told as they begin), which says where it waited: in
// the game logic, the scene visit, the drawing and present, or around them.
class WindowProfile : public WindowLoopWatch {
  public:
    using Clock = std::function<double()>;            // the process's CPU seconds
    using ScreenName = std::function<std::string()>;  // the screen running at a frame's end

    WindowProfile(Clock cpuClock, Clock mainThreadCpuClock, ScreenName nameOfScreen);

    void loopBegan(double now) override;
    void inputTaken(double arrival) override;
    void frameStepped(bool drawn, double frameBegan, double now) override;
    // A phase of the frame being stepped began at `now` (the loop's clock).
    void phaseBegan(engine::FramePhase phase, double now);
    void loopEnded(double now) override;

    // Nothing when no window loop ran.
    std::string report() const;

  private:
    struct ScreenTime {
        std::string screen;
        double wallSeconds = 0.0;
        double cpuSeconds = 0.0;
        std::size_t framesDrawn = 0;
        double longestFrame = 0.0;      // seconds of wall time, from the frame's start to its end
        std::size_t framesOverOne = 0;  // longer than one frame interval
        std::size_t framesOverTwo = 0;  // longer than two
        std::vector<double> latencies;  // seconds, arrival to present
    };
    // A frame's wall seconds in the logic, the visit and the drawing, and around them (before the
    // logic began and after the drawing ended).
    struct PhaseTimes {
        double logic = 0.0, visit = 0.0, drawing = 0.0, around = 0.0;
    };
    struct LongFrame {
        double endedAt;  // seconds since the loop began
        double seconds;
        double mainThreadCpu;  // seconds, since the frame before ended
        std::size_t screen;
        PhaseTimes phases;
    };
    struct Arrival {
        double seconds;
        std::size_t screen;
    };

    std::size_t screenIndex(const std::string& name);
    void takeTimeUntil(double now, ScreenTime& screen);
    void noteLongFrame(const LongFrame& frame);
    PhaseTimes phaseTimes(double frameBegan, double now) const;

    Clock processCpu;
    Clock mainThreadCpu;
    ScreenName screenName;
    bool began = false;
    double last = 0.0;
    double lastCpu = 0.0;
    double lastMainThreadCpu = 0.0;
    std::vector<ScreenTime> screens;
    std::vector<Arrival> waiting;  // not yet shown
    double loopStart = 0.0;
    std::vector<LongFrame> longest;  // the run's longest frames, longest first
    // When each phase of the frame being stepped began; none until it does. Done is the last.
    static constexpr std::size_t kPhases = static_cast<std::size_t>(engine::FramePhase::Done) + 1;
    std::array<std::optional<double>, kPhases> phaseStarts;
};

}  // namespace desktop
