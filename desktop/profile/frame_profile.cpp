#include "desktop/profile/frame_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace desktop {

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

FrameProfile::Spread spreadOf(const std::vector<double>& seconds) {
    if (seconds.empty()) return {};
    return {percentile(seconds, 0.5) * kMillisecondsPerSecond,
            percentile(seconds, 0.99) * kMillisecondsPerSecond,
            *std::max_element(seconds.begin(), seconds.end()) * kMillisecondsPerSecond};
}

double cpuSecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double threadCpuSeconds() {
    return cpuSecondsOf(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuSeconds() {
    return cpuSecondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

FrameProfile::FrameProfile(Clock clock, ScreenName screenName)
    : frameClock(std::move(clock)), currentScreen(std::move(screenName)) {}

void FrameProfile::mark(engine::FramePhase phase) {
    const double now = frameClock();
    if (openPhase) {
        const double spent = now - phaseBegan;
        switch (*openPhase) {
            case engine::FramePhase::Logic:
                current.logic += spent;
                break;
            case engine::FramePhase::Visit:
                current.visit += spent;
                break;
            case engine::FramePhase::Draw:
                current.draw += spent;
                break;
            case engine::FramePhase::Done:
                break;
        }
    }
    if (phase == engine::FramePhase::Done) {
        current.screen = screenIndex(currentScreen());
        frames.push_back(current);
        current = {};
        openPhase.reset();
        return;
    }
    openPhase = phase;
    phaseBegan = now;
}

std::size_t FrameProfile::screenIndex(const std::string& name) {
    const auto found = std::find(screens.begin(), screens.end(), name);
    if (found != screens.end()) return static_cast<std::size_t>(found - screens.begin());
    screens.push_back(name);
    return screens.size() - 1;
}

std::vector<FrameProfile::Figures> FrameProfile::figures() const {
    const auto figuresOf = [this](std::optional<std::size_t> screen) {
        std::vector<double> logic, visit, draw, logicAndVisit, whole;
        for (const Frame& frame : frames) {
            if (screen && frame.screen != *screen) continue;
            logic.push_back(frame.logic);
            visit.push_back(frame.visit);
            draw.push_back(frame.draw);
            logicAndVisit.push_back(frame.logic + frame.visit);
            whole.push_back(frame.logic + frame.visit + frame.draw);
        }
        return Figures{screen ? screens[*screen] : std::string(),
                       whole.size(),
                       spreadOf(logic),
                       spreadOf(visit),
                       spreadOf(draw),
                       spreadOf(logicAndVisit),
                       spreadOf(whole)};
    };
    std::vector<Figures> all;
    for (std::size_t screen = 0; screen < screens.size(); ++screen) all.push_back(figuresOf(screen));
    all.push_back(figuresOf(std::nullopt));
    return all;
}

std::string FrameProfile::report() const {
    std::string text =
        "profile: CPU time a frame in ms, median / p99 / max\n"
        "screen                   frames   game logic              scene visit             drawing"
        "                 logic + visit           whole frame\n";
    char line[400];
    const auto spread = [](const Spread& s) {
        char cell[64];
        std::snprintf(cell, sizeof cell, "%6.3f /%7.3f /%7.3f", s.median, s.p99, s.max);
        return std::string(cell);
    };
    for (const Figures& f : figures()) {
        const std::string name = f.screen.empty() ? std::string("(all)") : f.screen;
        std::snprintf(line, sizeof line, "%-24s %6zu   %s  %s  %s  %s  %s\n", name.c_str(), f.frames,
                      spread(f.logic).c_str(), spread(f.visit).c_str(), spread(f.draw).c_str(),
                      spread(f.logicAndVisit).c_str(), spread(f.whole).c_str());
        text += line;
    }
    return text;
}

}  // namespace desktop
