#include "desktop/monkey/frame_watch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/director.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

std::string described(const std::optional<SlowestFrame>& frame) {
    if (!frame) return "none";
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.1f", frame->milliseconds);
    return std::string(milliseconds) + " ms, on " + (frame->screen.empty() ? "(none)" : frame->screen) +
           " after " + std::to_string(frame->eventsBefore) + " events";
}

}  // namespace

std::string FrameFigures::describe() const {
    return "the slowest took " + described(slowest) + "; the slowest that loaded no picture " +
           described(slowestLoadingNothing) + "; the slowest drawing (visit and render) " +
           described(slowestDrawing) + "; at most " + std::to_string(mostQuads) + " quads and " +
           std::to_string(mostCells) + " cells a frame";
}

void watchFrames(engine::Director& director, FrameFigures& figures, const std::uint64_t& events) {
    struct Marks {
        Clock::time_point began;
        std::optional<Clock::time_point> visited;  // none in a step that draws nothing (the background)
        std::uint64_t picturesBefore = 0;
    };
    const auto keepSlower = [&director, &events](std::optional<SlowestFrame>& slowest,
                                                 Clock::time_point from) {
        const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        if (slowest && milliseconds <= slowest->milliseconds) return;
        slowest = SlowestFrame{milliseconds, director.getRunningScreenName(), events};
    };
    director.setFramePhaseListener(
        [&director, &figures, keepSlower, marks = Marks{}](engine::FramePhase phase) mutable {
            const std::uint64_t pictures = director.getTextureCache().getDecodeTally().files;
            if (phase == engine::FramePhase::Logic) marks = Marks{Clock::now(), std::nullopt, pictures};
            if (phase == engine::FramePhase::Visit) marks.visited = Clock::now();
            if (phase != engine::FramePhase::Done) return;
            const engine::DrawCounts& drawn = director.getRenderer().getDrawCounts();
            figures.mostQuads = std::max(figures.mostQuads, drawn.quads);
            figures.mostCells = std::max(figures.mostCells, drawn.cells);
            keepSlower(figures.slowest, marks.began);
            if (pictures == marks.picturesBefore) keepSlower(figures.slowestLoadingNothing, marks.began);
            if (marks.visited) keepSlower(figures.slowestDrawing, *marks.visited);
        });
}

}  // namespace desktop
