#include "desktop/options.h"

#include <algorithm>
#include <array>
#include <vector>

#include "desktop/plain_text.h"

namespace desktop {
namespace {

constexpr int kLargestWindowSide = 16384;

// Applies an option's value; returns what is wrong with the value, or nothing.
using ApplyOption = std::optional<std::string> (*)(ProgramOptions&, std::string_view value);

struct OptionSpec {
    std::string_view name;
    std::string_view value;  // the value's name in the usage text; empty for a switch
    std::string_view help;
    ApplyOption apply;
};

template <auto field>
std::optional<std::string> applySize(ProgramOptions& options, std::string_view value) {
    const std::size_t cross = value.find('x');
    const auto side = [&](std::string_view digits) {
        return readUnsigned(digits, kLargestWindowSide).value_or(0);
    };
    const auto width = cross == std::string_view::npos ? 0 : side(value.substr(0, cross));
    const auto height = cross == std::string_view::npos ? 0 : side(value.substr(cross + 1));
    if (width == 0 || height == 0) {
        return "expected WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kLargestWindowSide) +
               ", such as 1024x768; got " + inQuotes(value);
    }
    options.*field = WindowSize{static_cast<int>(width), static_cast<int>(height)};
    return std::nullopt;
}

std::optional<std::string> applySeed(ProgramOptions& options, std::string_view value) {
    const auto seed = readUnsigned(value, UINT32_MAX);
    if (!seed) return "expected a whole number from 0 to 4294967295; got " + inQuotes(value);
    options.seed = static_cast<std::uint32_t>(*seed);
    return std::nullopt;
}

template <bool ProgramOptions::*field>
std::optional<std::string> applySwitch(ProgramOptions& options, std::string_view) {
    options.*field = true;
    return std::nullopt;
}

// Ten thousand years of play at a frame an event: more is a typing mistake.
constexpr std::uint64_t kMostMonkeyEvents = 1'000'000'000'000ull;

std::optional<std::string> applyMonkey(ProgramOptions& options, std::string_view value) {
    const auto events = readUnsigned(value, kMostMonkeyEvents);
    if (!events)
        return "expected a number of events from 0 to " + std::to_string(kMostMonkeyEvents) + "; got " +
               inQuotes(value);
    options.monkey = *events;
    return std::nullopt;
}

template <std::optional<std::filesystem::path> ProgramOptions::*field>
std::optional<std::string> applyPath(ProgramOptions& options, std::string_view value) {
    if (value.empty()) return std::string("expected a name, got an empty one");
    options.*field = std::filesystem::path(value);
    return std::nullopt;
}

const std::array kOptions = {
    OptionSpec{"--size", "WxH", "window size in pixels (default 1024x768)", applySize<&ProgramOptions::size>},
    OptionSpec{"--fullscreen", "",
               "fill the whole screen at its own resolution; F11 switches to a window and back",
               applySwitch<&ProgramOptions::fullscreen>},
    OptionSpec{"--screen", "WxH", "headless: the size of the screen that full screen fills (default: --size)",
               applySize<&ProgramOptions::screen>},
    OptionSpec{"--headless", "", "no window: offscreen video, dummy audio, software renderer",
               applySwitch<&ProgramOptions::headless>},
    OptionSpec{"--script", "FILE", "play the commands of FILE (below), then end",
               applyPath<&ProgramOptions::script>},
    OptionSpec{"--trace", "FILE", "write the trace (one JSON object a line) to FILE",
               applyPath<&ProgramOptions::trace>},
    OptionSpec{"--store", "FILE", "keep the saved settings in FILE instead of the user's data folder",
               applyPath<&ProgramOptions::store>},
    OptionSpec{"--res", "DIR", "take pictures, sounds and fonts from DIR",
               applyPath<&ProgramOptions::resources>},
    OptionSpec{"--seed", "N", "fix the random generator's seed for a repeatable run", applySeed},
    OptionSpec{"--monkey", "N",
               "play N random events headless, checking the game after each; after --script FILE's commands "
               "when given",
               applyMonkey},
    OptionSpec{
        "--every-frame", "",
        "with --monkey: draw every frame, not one a move (slower), so that the report shows the slowest "
        "frame and lines logged frame after frame",
        applySwitch<&ProgramOptions::everyFrame>},
    OptionSpec{"--demo", "", "run the small engine demo instead of the game",
               applySwitch<&ProgramOptions::demo>},
    OptionSpec{"--profile", "",
               "at the end, print each frame's CPU time in game logic, scene visit and drawing (median, p99) "
               "and the time to the first drawn frame",
               applySwitch<&ProgramOptions::profile>},
    OptionSpec{"--help", "", "show this text and end", applySwitch<&ProgramOptions::help>},
};

const OptionSpec* findOption(std::string_view name) {
    const auto* const found = std::ranges::find(kOptions, name, &OptionSpec::name);
    return found == kOptions.end() ? nullptr : &*found;
}

}  // namespace

OptionsParse parseOptions(std::span<const std::string_view> arguments) {
    ProgramOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionSpec* option = findOption(name == "-h" ? "--help" : name);
        if (option == nullptr) {
            const char* what = argument.starts_with('-') ? "unknown option " : "unexpected argument ";
            return OptionsError{what + inQuotes(argument) + " (see --help)"};
        }
        std::string_view value;
        if (option->value.empty()) {
            if (equals != std::string_view::npos) return OptionsError{std::string(name) + " takes no value"};
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return OptionsError{std::string(name) + " needs a value: " + std::string(name) + " " +
                                std::string(option->value)};
        }
        if (auto problem = option->apply(options, value))
            return OptionsError{std::string(name) + ": " + *problem};
    }
    return options;
}

OptionsParse parseCommandLine(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argc > 1 ? argv + 1 : argv, argc > 1 ? argv + argc : argv);
    return parseOptions(arguments);
}

std::string optionsHelp() {
    std::string text;
    for (const OptionSpec& option : kOptions) {
        std::string left(option.name);
        if (!option.value.empty()) left += " " + std::string(option.value);
        text += usageLine(left, option.help);
    }
    return text;
}

}  // namespace desktop
