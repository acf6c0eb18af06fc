#include "desktop/profile/window_profile.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "desktop/profile/frame_profile.h"

namespace desktop {

WindowProfile::WindowProfile(Clock cpuClock, ScreenName nameOfScreen)
    : processCpu(std::move(cpuClock)), screenName(std::move(nameOfScreen)) {}

void WindowProfile::loopBegan(double now) {
    began = true;
    last = now;
    lastCpu = processCpu();
}

void WindowProfile::inputTaken(double arrival) {
    waiting.push_back({arrival, screenIndex(screenName())});
}

void WindowProfile::frameStepped(bool drawn, double frameBegan, double now) {
    ScreenTime& screen = screens[screenIndex(screenName())];
    takeTimeUntil(now, screen);
    screen.longestFrame = std::max(screen.longestFrame, now - frameBegan);
    if (drawn) {
        ++screen.framesDrawn;
        for (const Arrival& arrival : waiting)
            screens[arrival.screen].latencies.push_back(now - arrival.seconds);
    }
    waiting.clear();
}

void WindowProfile::loopEnded(double now) {
    if (!screens.empty()) takeTimeUntil(now, screens.back());
}

void WindowProfile::takeTimeUntil(double now, ScreenTime& screen) {
    const double cpu = processCpu();
    screen.wallSeconds += now - last;
    screen.cpuSeconds += cpu - lastCpu;
    last = now;
    lastCpu = cpu;
}

std::size_t WindowProfile::screenIndex(const std::string& name) {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].screen == name) return i;
    ScreenTime added;
    added.screen = name;
    screens.push_back(std::move(added));
    return screens.size() - 1;
}

std::string WindowProfile::report() const {
    if (!began) return {};
    std::string text =
        "window: per screen, the process's CPU per second of wall time, frames drawn per second, the\n"
        "  longest frame (wall time), and the time from each input's arrival to the present that\n"
        "  showed it (median, p99, max)\n";
    constexpr double kMilliseconds = 1000.0;
    char line[256];
    const auto latencyText = [](const std::vector<double>& latencies) {
        char figures[96];
        std::snprintf(figures, sizeof figures, "%5zu inputs %5.1f %5.1f %5.1f ms", latencies.size(),
                      percentile(latencies, 0.5) * kMilliseconds, percentile(latencies, 0.99) * kMilliseconds,
                      percentile(latencies, 1.0) * kMilliseconds);
        return std::string(figures);
    };
    std::vector<double> all;
    for (const ScreenTime& screen : screens) {
        const double wall = screen.wallSeconds > 0.0 ? screen.wallSeconds : 1.0;
        std::snprintf(line, sizeof line, "  %-18s %7.1f s  CPU %5.1f %%  %5.1f frames/s  longest %6.1f ms  ",
                      screen.screen.c_str(), screen.wallSeconds, 100.0 * screen.cpuSeconds / wall,
                      static_cast<double>(screen.framesDrawn) / wall, screen.longestFrame * kMilliseconds);
        text += std::string(line) + latencyText(screen.latencies) + "\n";
        all.insert(all.end(), screen.latencies.begin(), screen.latencies.end());
    }
    return text + "  (all)" + std::string(73, ' ') + latencyText(all) + "\n";
}

}  // namespace desktop
