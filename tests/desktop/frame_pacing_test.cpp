#include "desktop/frame_pacing.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr double kInterval = 1.0 / 60.0;

// A loop in virtual time: each frame's work takes `work` seconds, then the loop waits the
// milliseconds asked for and wakes `wakeLate` after them (the system's own delay).
struct PacedLoop {
    desktop::FramePacing pacing;
    double now = 100.0;
    int frames = 0;

    void run(double seconds, double work, double wakeLate) {
        const double end = now + seconds;
        while (now < end) {
            pacing.frameBegan(now, kInterval, false);
            ++frames;
            now += work;
            if (const std::optional<int> wait = pacing.waitMilliseconds(now))
                now += *wait / 1000.0 + wakeLate;
        }
    }
};

// A wait in whole milliseconds rounded up would give some 59 frames a second counted from each
// frame, and rounded down some 62; counted from when each was due, 60.
TEST(FramePacing, FramesComeAtTheRateThoughWaitsAreWholeMilliseconds) {
    for (const double work : {0.0002, 0.001, 0.0047, 0.012}) {
        for (const double wakeLate : {0.0, 0.00008, 0.0004}) {
            PacedLoop loop;
            loop.run(10.0, work, wakeLate);
            EXPECT_NEAR(loop.frames, 600, 1) << "work " << work << " s, woken " << wakeLate << " s late";
        }
    }
}

TEST(FramePacing, AnEarlyLateOrRestedFrameCountsFromItself) {
    desktop::FramePacing pacing;
    pacing.frameBegan(10.0, kInterval, false);
    // An event at 5 ms is shown at once: the next frame is due a whole interval after it.
    pacing.frameBegan(10.005, kInterval, false);
    EXPECT_EQ(pacing.waitMilliseconds(10.005), std::optional<int>(17));
    // A frame 40 ms late does not bring two frames back to back to catch up.
    pacing.frameBegan(10.0617, kInterval, false);
    EXPECT_EQ(pacing.waitMilliseconds(10.0617), std::optional<int>(17));
    // Due within the tolerance: no wait of a whole millisecond.
    EXPECT_EQ(pacing.waitMilliseconds(10.0617 + kInterval - desktop::FramePacing::kTolerance / 2),
              std::nullopt);
    // After a rest, the first frame begins the count wherever the old one stood.
    pacing.frameBegan(10.0617 + kInterval, kInterval, true);
    EXPECT_EQ(pacing.waitMilliseconds(10.0617 + kInterval), std::optional<int>(17));
}

}  // namespace
