#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/monkey/event_generator.h"
#include "desktop/monkey/frame_watch.h"
#include "desktop/monkey/log_watch.h"
#include "desktop/options.h"
#include "desktop/script.h"

namespace engine {
class Director;
}

namespace desktop {

struct MonkeySettings {
    std::uint64_t events = 0;
    std::uint32_t seed = 0;
    WindowSize size;
    std::filesystem::path resources;
    std::filesystem::path store;
    // Where the script of a launch that broke a rule is left (with the store it started on).
    std::filesystem::path replay;
    // Commands played before the random events, with the same checks (a replay).
    std::optional<Script> opening;
    // How many times over the run the memory is measured.
    int memorySamples = 20;
    // The chance that a restart is a new install (the store is removed first), so that the
    // first-run notice comes up again.
    double freshInstallChance = 0.2;
    // Keep the last launch's script even when every rule held.
    bool keepReplay = false;
    // Draw every frame, as the game does, instead of one a move: slower, but what is logged while
    // drawing shows frame by frame, and the report gives the slowest frame.
    bool drawEveryFrame = false;
    // For tests: a rule of their own, checked after the game's; and a call after every command
    // (given the number of commands played so far).
    std::function<std::optional<std::string>(engine::Director&)> extraRule;
    std::function<void(std::uint64_t)> afterCommand;
};

struct MonkeyResult {
    std::optional<std::string> failure;  // the rule that broke; nothing when all held
    bool interrupted = false;            // Ctrl-C (or SIGTERM) ended the run early
    std::uint64_t events = 0;
    std::uint64_t commands = 0;
    std::uint64_t frames = 0;
    int launches = 0;
    int freshInstalls = 0;                         // restarts on a removed store
    std::uint32_t lastSeed = 0;                    // the game's random seed in the last launch
    std::map<std::string, std::uint64_t> screens;  // times each screen came on
    std::map<int, std::uint64_t> activities;       // times each activity code's game came on
    std::map<std::string, std::uint64_t> popups;   // times each popup came up
    std::array<std::uint64_t, kMonkeyMoveCount> moves{};
    struct MemorySample {
        std::uint64_t events = 0;    // played so far
        std::uint64_t resident = 0;  // bytes
        std::size_t textures = 0;    // bytes of the texture cache's pictures
    };
    std::vector<MemorySample> memory;
    // The texture cache over the run: the most it held, and what it held when the run ended.
    std::size_t texturePeakBytes = 0;
    std::size_t textureFinalBytes = 0;
    std::size_t textureBudgetBytes = 0;
    LogWatch log;
    // With drawEveryFrame: the slowest frames and the largest counts of a frame's drawing.
    std::optional<FrameFigures> frameFigures;
    // The scene dump (as the desktop dump writes it) when the run ended.
    std::string finalDump;
};

// Plays the game headless with random moves in virtual time. The game is launched as the
// program launches it; when it ends (the exit prompt, or Cancel on the first-run notice) it is
// launched again on the same store and play goes on. After every command the invariants are
// checked; the first one broken ends the run and leaves the launch's script.
MonkeyResult playMonkey(const MonkeySettings& settings);

// The text that tells a person what a run did.
std::string monkeyReport(const MonkeySettings& settings, const MonkeyResult& result);

// `quillory --monkey N`: the settings from the options, the run, the report on standard output;
// the exit status is 0 when every rule held.
int runMonkey(const ProgramOptions& options);

}  // namespace desktop
