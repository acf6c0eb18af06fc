#include "desktop/monkey/script_writer.h"

#include <charconv>
#include <system_error>

namespace desktop {
namespace {

// Fixed notation: the reader takes no exponent sign, and a window pixel never needs an exponent.
template <class Number>
std::string decimal(Number value) {
    char digits[64];
    const auto [end, status] =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed);
    if (status != std::errc{}) return "0";
    return std::string(digits, end);
}

std::string seconds(int frames) {
    return decimal(static_cast<double>(frames) / kScriptFramesPerSecond);
}

std::string point(WindowPoint at) {
    return decimal(at.x) + " " + decimal(at.y);
}

const char* touchName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Down:
            return "down";
        case TouchPhase::Move:
            return "move";
        case TouchPhase::Up:
            break;
    }
    return "up";
}

struct LineWriter {
    std::string operator()(const WaitCommand& wait) const { return "wait " + seconds(wait.frames); }
    std::string operator()(const TouchCommand& touch) const {
        std::string line = std::string(touchName(touch.phase)) + " " + point(touch.at);
        if (touch.finger != 0) line += " " + std::to_string(touch.finger);
        return line;
    }
    std::string operator()(const TapCommand& tap) const { return "tap " + point(tap.at); }
    std::string operator()(const DragCommand& drag) const {
        return "drag " + point(drag.from) + " " + point(drag.to) + " " + seconds(drag.frames);
    }
    std::string operator()(const BackCommand&) const { return "back"; }
    std::string operator()(const BackgroundCommand&) const { return "background"; }
    std::string operator()(const ForegroundCommand&) const { return "foreground"; }
    std::string operator()(const FullscreenCommand&) const { return "fullscreen"; }
    std::string operator()(const ScreenshotCommand& shot) const { return "screenshot " + shot.file; }
    std::string operator()(const DumpCommand& dump) const { return "dump " + dump.file; }
    std::string operator()(const QuitCommand&) const { return "quit"; }
};

}  // namespace

std::string scriptLine(const ScriptAction& action) {
    return std::visit(LineWriter{}, action);
}

std::string scriptText(const Script& script) {
    std::string text;
    for (const ScriptCommand& command : script.commands) text += scriptLine(command.action) + "\n";
    return text;
}

}  // namespace desktop
