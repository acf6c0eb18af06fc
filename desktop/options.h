#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace desktop {

struct WindowSize {
    int width = 1024;
    int height = 768;

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What the command line asked for. Absent optionals mean "the program's default".
struct ProgramOptions {
    WindowSize size;
    bool headless = false;
    bool demo = false;
    bool help = false;
    bool profile = false;  // report each frame's CPU time a part at the end
    bool fullscreen = false;
    // Headless: the screen that full screen fills; absent for the window size.
    std::optional<WindowSize> screen;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> trace;
    std::optional<std::filesystem::path> store;
    std::optional<std::filesystem::path> resources;
    std::optional<std::uint32_t> seed;
    std::optional<std::uint64_t> monkey;  // random events to play headless
    bool everyFrame = false;              // the monkey draws every frame, not one a move
};

struct OptionsError {
    std::string message;
};

using OptionsParse = std::variant<ProgramOptions, OptionsError>;

// Reads the arguments that follow the program name. Both "--name value" and "--name=value" are
// accepted; a later repetition of an option wins.
OptionsParse parseOptions(std::span<const std::string_view> arguments);
// The same for a C command line: argv[0] names the program (SDL's Android activity passes
// "app_process") and is not an option.
OptionsParse parseCommandLine(int argc, char* argv[]);

// One line of the usage text per option, in the order the table lists them.
std::string optionsHelp();

}  // namespace desktop
