#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Director;
}

namespace desktop {

// One of the slowest frames of a run: its wall time, its screen and the number of events played
// before it.
struct SlowestFrame {
    double milliseconds = 0.0;
    std::string screen;
    std::uint64_t eventsBefore = 0;
};

// What a run that draws every frame shows of its frames: the slowest (a screen built in it
// counts), the slowest that decoded no picture (play, not a screen being built), the slowest
// drawing of a frame (its visit and render), and the most quads and cells a frame drew.
struct FrameFigures {
    std::optional<SlowestFrame> slowest;
    std::optional<SlowestFrame> slowestLoadingNothing;
    std::optional<SlowestFrame> slowestDrawing;
    std::uint64_t mostQuads = 0;
    std::uint64_t mostCells = 0;

    // One line for a report.
    std::string describe() const;
};

// Follows the director's frames (through its frame phase listener) into the figures; `events`
// is read for the events played before each frame. Both must outlive the director's next reset.
void watchFrames(engine::Director& director, FrameFigures& figures, const std::uint64_t& events);

}  // namespace desktop
