#include "desktop/script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "desktop/plain_text.h"

namespace desktop {
namespace {

// The range a number of a command may take.
struct Bounds {
    double lowest;
    double highest;
};
constexpr Bounds kCoordinate{-100000.0, 100000.0};
constexpr Bounds kSeconds{0.0, 86400.0};

// Carriage returns count as blanks so that scripts saved with CRLF line ends read the same.
constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    while (!(text = trimmed(text)).empty()) {
        const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
        found.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return found;
}

// One command line after its name: the words, and the whole rest for commands that take a file
// name (which may hold blanks).
struct Arguments {
    std::string_view command;
    std::vector<std::string_view> words;
    std::string_view rest;
};

// A parsed action, or what is wrong with the arguments.
using ParsedAction = std::variant<ScriptAction, std::string>;
using Numbers = std::variant<std::vector<double>, std::string>;

// Reads the numbers named by `names` (such as "X Y"), the i-th within bounds[i].
Numbers numbers(const Arguments& args, std::string_view names, std::initializer_list<Bounds> bounds) {
    const std::vector<std::string_view> wanted = words(names);
    if (args.words.size() != wanted.size()) {
        return std::string(args.command) + ": expected " + std::string(names) + ", got " +
               std::to_string(args.words.size()) + (args.words.size() == 1 ? " value" : " values");
    }
    std::vector<double> values;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Bounds range = std::data(bounds)[i];
        const std::optional<double> value = readDecimal(args.words[i]);
        if (!value || *value < range.lowest || *value > range.highest) {
            return std::string(args.command) + ": " + std::string(wanted[i]) + " must be a number from " +
                   readableNumber(range.lowest) + " to " + readableNumber(range.highest) + ", got " +
                   inQuotes(args.words[i]);
        }
        values.push_back(*value);
    }
    return values;
}

int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kScriptFramesPerSecond));
}

WindowPoint pointAt(const std::vector<double>& values, std::size_t first) {
    return {static_cast<float>(values[first]), static_cast<float>(values[first + 1])};
}

// Reads the numbers and hands them to `make`, which builds the command.
template <typename Make>
ParsedAction withNumbers(const Arguments& args, std::string_view names, std::initializer_list<Bounds> bounds,
                         Make make) {
    Numbers read = numbers(args, names, bounds);
    if (auto* problem = std::get_if<std::string>(&read)) return std::move(*problem);
    return ScriptAction{make(std::get<std::vector<double>>(read))};
}

ParsedAction parseWait(const Arguments& args) {
    return withNumbers(args, "S", {kSeconds}, [](const auto& v) { return WaitCommand{framesFor(v[0])}; });
}

// "X Y", or "X Y FINGER" for a finger other than the first.
template <TouchPhase phase>
ParsedAction parseTouch(const Arguments& args) {
    Arguments point = args;
    int finger = 0;
    if (args.words.size() == 3) {
        const auto number = readUnsigned(args.words[2], kLastScriptFinger);
        if (!number) {
            return std::string(args.command) + ": FINGER must be a whole number from 0 to " +
                   std::to_string(kLastScriptFinger) + ", got " + inQuotes(args.words[2]);
        }
        finger = static_cast<int>(*number);
        point.words.pop_back();
    } else if (args.words.size() != 2) {
        return std::string(args.command) + ": expected X Y [FINGER], got " +
               std::to_string(args.words.size()) + (args.words.size() == 1 ? " value" : " values");
    }
    return withNumbers(point, "X Y", {kCoordinate, kCoordinate}, [finger](const auto& v) {
        return TouchCommand{phase, pointAt(v, 0), finger};
    });
}

ParsedAction parseTap(const Arguments& args) {
    return withNumbers(args, "X Y", {kCoordinate, kCoordinate},
                       [](const auto& v) { return TapCommand{pointAt(v, 0)}; });
}

ParsedAction parseDrag(const Arguments& args) {
    return withNumbers(args, "X1 Y1 X2 Y2 S", {kCoordinate, kCoordinate, kCoordinate, kCoordinate, kSeconds},
                       [](const auto& v) {
                           return DragCommand{pointAt(v, 0), pointAt(v, 2), std::max(1, framesFor(v[4]))};
                       });
}

template <typename Command>
ParsedAction parseBare(const Arguments& args) {
    if (!args.words.empty()) return std::string(args.command) + ": takes nothing, got " + inQuotes(args.rest);
    return ScriptAction{Command{}};
}

template <typename Command>
ParsedAction parseFile(const Arguments& args) {
    if (args.rest.empty()) return std::string(args.command) + ": expected a file name";
    return ScriptAction{Command{std::string(args.rest)}};
}

struct CommandSpec {
    std::string_view name;
    std::string_view arguments;
    std::string_view help;
    ParsedAction (*parse)(const Arguments&);
};

const std::array kCommands = {
    CommandSpec{"wait", "S", "advance S seconds in frames of 1/60 s (rounded to whole frames)", parseWait},
    CommandSpec{"down", "X Y [FINGER]",
                "put a finger (0 unless given, up to 9) down at window pixel (X, Y), origin top left",
                parseTouch<TouchPhase::Down>},
    CommandSpec{"move", "X Y [FINGER]", "move that finger, which is down, to (X, Y)",
                parseTouch<TouchPhase::Move>},
    CommandSpec{"up", "X Y [FINGER]", "lift that finger at (X, Y)", parseTouch<TouchPhase::Up>},
    CommandSpec{"tap", "X Y", "down, one frame, up", parseTap},
    CommandSpec{"drag", "X1 Y1 X2 Y2 S", "down, a move every frame for S seconds (at least one), up",
                parseDrag},
    CommandSpec{"back", "", "the Android back key (press and release)", parseBare<BackCommand>},
    CommandSpec{"background", "", "send the application to the background (its frames stop)",
                parseBare<BackgroundCommand>},
    CommandSpec{"foreground", "", "bring the application back from the background",
                parseBare<ForegroundCommand>},
    CommandSpec{"fullscreen", "",
                "switch between the window and full screen (F11); headless, the screen is --screen's size",
                parseBare<FullscreenCommand>},
    CommandSpec{"screenshot", "FILE", "save the current frame as a PNG picture",
                parseFile<ScreenshotCommand>},
    CommandSpec{"dump", "FILE", "write the scene graph as JSON; - for standard output",
                parseFile<DumpCommand>},
    CommandSpec{"quit", "", "end the program (as the end of the script does)", parseBare<QuitCommand>},
};

// Which fingers are down through the script, so that a touch out of order is caught before
// anything runs. Tap and drag use finger 0.
using FingersDown = std::array<bool, kLastScriptFinger + 1>;

std::optional<std::string> fingerProblem(const ScriptAction& action, FingersDown& down) {
    const auto* touch = std::get_if<TouchCommand>(&action);
    const bool isDown = touch != nullptr && touch->phase == TouchPhase::Down;
    const bool needsFingerUp =
        std::holds_alternative<TapCommand>(action) || std::holds_alternative<DragCommand>(action) || isDown;
    const int finger = touch != nullptr ? touch->finger : 0;
    const std::string which = finger == 0 ? std::string("the finger") : "finger " + std::to_string(finger);
    if (needsFingerUp && down[finger]) {
        return which + " is already down (lift it with up X Y" +
               (finger == 0 ? "" : " " + std::to_string(finger)) + ")";
    }
    if (touch == nullptr) return std::nullopt;
    if (isDown) {
        down[finger] = true;
        return std::nullopt;
    }
    if (!down[finger]) {
        return finger == 0
                   ? std::string("no finger is down (put one down with down X Y)")
                   : which + " is not down (put it down with down X Y " + std::to_string(finger) + ")";
    }
    down[finger] = touch->phase == TouchPhase::Move;
    return std::nullopt;
}

}  // namespace

ScriptParse parseScript(std::string_view text) {
    Script script;
    FingersDown fingersDown{};
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t newline = std::min(text.find('\n'), text.size());
        std::string_view content = text.substr(0, newline);
        text.remove_prefix(std::min(newline + 1, text.size()));
        content = trimmed(content.substr(0, content.find('#')));
        if (content.empty()) continue;

        const std::size_t nameEnd = std::min(content.find_first_of(kBlanks), content.size());
        Arguments args{content.substr(0, nameEnd), {}, trimmed(content.substr(nameEnd))};
        args.words = words(args.rest);
        const auto* const command = std::ranges::find(kCommands, args.command, &CommandSpec::name);
        if (command == kCommands.end()) return ScriptError{line, "unknown command " + inQuotes(args.command)};

        ParsedAction parsed = command->parse(args);
        if (auto* problem = std::get_if<std::string>(&parsed)) return ScriptError{line, std::move(*problem)};
        ScriptAction& action = std::get<ScriptAction>(parsed);
        if (auto problem = fingerProblem(action, fingersDown)) {
            return ScriptError{line, std::string(args.command) + ": " + *problem};
        }
        script.commands.push_back({line, std::move(action)});
    }
    return script;
}

std::string scriptCommandsHelp() {
    std::string text;
    for (const CommandSpec& command : kCommands) {
        std::string left(command.name);
        if (!command.arguments.empty()) left += " " + std::string(command.arguments);
        text += usageLine(left, command.help);
    }
    return text;
}

}  // namespace desktop
