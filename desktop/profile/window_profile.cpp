#include "desktop/profile/window_profile.h"

#include <cstdio>
#include <utility>

#include "desktop/profile/frame_profile.h"

namespace desktop {

WindowProfile::WindowProfile(Clock processCpu, ScreenName screenName)
    : processCpu_(std::move(processCpu)), screenName_(std::move(screenName)) {}

void WindowProfile::loopBegan(double now) {
    began_ = true;
    last_ = now;
    lastCpu_ = processCpu_();
}

void WindowProfile::inputTaken(double arrival) {
    waiting_.push_back(arrival);
}

void WindowProfile::frameStepped(bool drawn, double now) {
    ScreenTime& screen = screenTime(screenName_());
    takeTimeUntil(now, screen);
    if (drawn) {
        ++screen.framesDrawn;
        for (const double arrival : waiting_) latencies_.push_back(now - arrival);
    }
    waiting_.clear();
}

void WindowProfile::loopEnded(double now) {
    if (!screens_.empty()) takeTimeUntil(now, screens_.back());
}

void WindowProfile::takeTimeUntil(double now, ScreenTime& screen) {
    const double cpu = processCpu_();
    screen.wallSeconds += now - last_;
    screen.cpuSeconds += cpu - lastCpu_;
    last_ = now;
    lastCpu_ = cpu;
}

WindowProfile::ScreenTime& WindowProfile::screenTime(const std::string& name) {
    for (ScreenTime& screen : screens_)
        if (screen.screen == name) return screen;
    screens_.push_back({name});
    return screens_.back();
}

std::string WindowProfile::report() const {
    if (!began_) return {};
    std::string text =
        "window: per screen, the process's CPU per second of wall time and frames drawn per second\n";
    char line[256];
    for (const ScreenTime& screen : screens_) {
        const double wall = screen.wallSeconds > 0.0 ? screen.wallSeconds : 1.0;
        std::snprintf(line, sizeof line, "  %-20s %8.1f s  CPU %6.1f %%  %6.1f frames/s\n",
                      screen.screen.c_str(), screen.wallSeconds, 100.0 * screen.cpuSeconds / wall,
                      static_cast<double>(screen.framesDrawn) / wall);
        text += line;
    }
    constexpr double kMilliseconds = 1000.0;
    std::snprintf(line, sizeof line,
                  "window: input to present, %zu events: median %.1f ms, p99 %.1f ms, max %.1f ms\n",
                  latencies_.size(), percentile(latencies_, 0.5) * kMilliseconds,
                  percentile(latencies_, 0.99) * kMilliseconds, percentile(latencies_, 1.0) * kMilliseconds);
    return text + line;
}

}  // namespace desktop
