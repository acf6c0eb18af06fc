#include "desktop/profile/window_profile.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "desktop/profile/frame_profile.h"

namespace desktop {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
constexpr std::size_t kLongestListed = 12;

}  // namespace

WindowProfile::WindowProfile(Clock cpuClock, Clock mainThreadCpuClock, ScreenName nameOfScreen)
    : processCpu(std::move(cpuClock)),
      mainThreadCpu(std::move(mainThreadCpuClock)),
      screenName(std::move(nameOfScreen)) {}

void WindowProfile::loopBegan(double now) {
    began = true;
    loopStart = now;
    last = now;
    lastCpu = processCpu();
    lastMainThreadCpu = mainThreadCpu();
}

void WindowProfile::inputTaken(double arrival) {
    waiting.push_back({arrival, screenIndex(screenName())});
}

void WindowProfile::frameStepped(bool drawn, double frameBegan, double now) {
    const std::size_t index = screenIndex(screenName());
    ScreenTime& screen = screens[index];
    takeTimeUntil(now, screen);
    const double seconds = now - frameBegan;
    const double threadCpu = mainThreadCpu();
    const double frameCpu = threadCpu - lastMainThreadCpu;
    lastMainThreadCpu = threadCpu;
    screen.longestFrame = std::max(screen.longestFrame, seconds);
    if (seconds > kFrameInterval) {
        ++screen.framesOverOne;
        if (seconds > 2.0 * kFrameInterval) ++screen.framesOverTwo;
        noteLongFrame({now - loopStart, seconds, frameCpu, index, phaseTimes(frameBegan, now)});
    }
    phaseStarts.fill(std::nullopt);
    if (drawn) {
        ++screen.framesDrawn;
        for (const Arrival& arrival : waiting)
            screens[arrival.screen].latencies.push_back(now - arrival.seconds);
    }
    waiting.clear();
}

void WindowProfile::phaseBegan(engine::FramePhase phase, double now) {
    phaseStarts.at(static_cast<std::size_t>(phase)) = now;
}

// Each phase lasts from its start to the next phase that began, the drawing to Done; a frame with
// nothing to draw has no visit and no drawing.
WindowProfile::PhaseTimes WindowProfile::phaseTimes(double frameBegan, double now) const {
    using engine::FramePhase;
    const auto startOf = [this](FramePhase phase) { return phaseStarts.at(static_cast<std::size_t>(phase)); };
    const auto span = [&](FramePhase phase, std::initializer_list<FramePhase> next) {
        const std::optional<double> start = startOf(phase);
        if (!start) return 0.0;
        for (const FramePhase following : next)
            if (const std::optional<double> end = startOf(following)) return *end - *start;
        return now - *start;
    };
    PhaseTimes times;
    times.logic = span(FramePhase::Logic, {FramePhase::Visit, FramePhase::Draw, FramePhase::Done});
    times.visit = span(FramePhase::Visit, {FramePhase::Draw, FramePhase::Done});
    times.drawing = span(FramePhase::Draw, {FramePhase::Done});
    times.around = std::max(0.0, (now - frameBegan) - times.logic - times.visit - times.drawing);
    return times;
}

void WindowProfile::noteLongFrame(const LongFrame& frame) {
    const auto place = std::find_if(longest.begin(), longest.end(), [&frame](const LongFrame& listed) {
        return listed.seconds < frame.seconds;
    });
    if (place == longest.end() && longest.size() >= kLongestListed) return;
    longest.insert(place, frame);
    if (longest.size() > kLongestListed) longest.pop_back();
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
        "  longest frame (wall time), how many were longer than 16.7 and 33.3 ms, and the time from\n"
        "  each input's arrival to the present that showed it (median, p99, max)\n";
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
        std::snprintf(line, sizeof line,
                      "  %-18s %7.1f s  CPU %5.1f %%  %5.1f frames/s  longest %6.1f ms  over %4zu %4zu  ",
                      screen.screen.c_str(), screen.wallSeconds, 100.0 * screen.cpuSeconds / wall,
                      static_cast<double>(screen.framesDrawn) / wall, screen.longestFrame * kMilliseconds,
                      screen.framesOverOne, screen.framesOverTwo);
        text += std::string(line) + latencyText(screen.latencies) + "\n";
        all.insert(all.end(), screen.latencies.begin(), screen.latencies.end());
    }
    text += "  (all)" + std::string(83, ' ') + latencyText(all) + "\n";
    if (longest.empty()) return text;
    text +=
        "longest frames over 16.7 ms: when in the run (s), the screen, how long, the main thread's CPU,\n"
        "  and the wall time in the game logic, the scene visit, the drawing and present, and around them\n";
    for (const LongFrame& frame : longest) {
        const PhaseTimes& phases = frame.phases;
        std::snprintf(line, sizeof line,
                      "  %8.2f s  %-18s %6.1f ms  CPU %6.1f ms  logic %5.1f  visit %5.1f  drawing %5.1f  "
                      "around %5.1f ms\n",
                      frame.endedAt, screens[frame.screen].screen.c_str(), frame.seconds * kMilliseconds,
                      frame.mainThreadCpu * kMilliseconds, phases.logic * kMilliseconds,
                      phases.visit * kMilliseconds, phases.drawing * kMilliseconds,
                      phases.around * kMilliseconds);
        text += line;
    }
    return text;
}

}  // namespace desktop
