#pragma once

#include <optional>

namespace desktop {

// When the window loop's next frame is due while something moves. The wait for it is in whole
// milliseconds, rounded up; each frame is due an interval after the one before was due, not
// after it began, so that the milliseconds lost to the rounding do not add up: frames come at
// the director's rate on average. A frame stepped early (an event came and is shown at once),
// late by more than an interval (a long frame) or after a rest counts from itself.
class FramePacing {
  public:
    // A frame began at `now` (seconds) with frames `interval` apart; `afterRest` when the frames
    // before it had stopped.
    void frameBegan(double now, double interval, bool afterRest);
    // How long to wait at `now` for the next frame; nothing when it is due (it may be stepped
    // up to kTolerance early: a wait shorter than that would take a whole millisecond).
    std::optional<int> waitMilliseconds(double now) const;

    static constexpr double kTolerance = 0.0005;

  private:
    double nextDue = 0.0;
};

}  // namespace desktop
