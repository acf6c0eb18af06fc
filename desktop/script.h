#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A script drives the program without a person: one command a line, `#` starts a comment.
// Coordinates are window pixels with the origin at the top left, as a touch screen reports them.
// Time is counted in whole frames of 1/60 s.
namespace desktop {

inline constexpr int kScriptFramesPerSecond = 60;
// Fingers are numbered 0 to this.
inline constexpr int kLastScriptFinger = 9;

struct WindowPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

enum class TouchPhase { Down, Move, Up };

struct WaitCommand {
    int frames = 0;
    friend bool operator==(const WaitCommand&, const WaitCommand&) = default;
};
// `finger` tells fingers apart when more than one is down (the engine's touch id); tap and drag
// use finger 0.
struct TouchCommand {
    TouchPhase phase = TouchPhase::Down;
    WindowPoint at;
    int finger = 0;
    friend bool operator==(const TouchCommand&, const TouchCommand&) = default;
};
// Down, one frame, up.
struct TapCommand {
    WindowPoint at;
    friend bool operator==(const TapCommand&, const TapCommand&) = default;
};
// Down at `from`, then `frames` frames each ending with a move a step nearer to `to`, then up there.
struct DragCommand {
    WindowPoint from;
    WindowPoint to;
    int frames = 1;
    friend bool operator==(const DragCommand&, const DragCommand&) = default;
};
struct BackCommand {
    friend bool operator==(const BackCommand&, const BackCommand&) = default;
};
// The application goes to the background (its frame loop stops) and comes back.
struct BackgroundCommand {
    friend bool operator==(const BackgroundCommand&, const BackgroundCommand&) = default;
};
struct ForegroundCommand {
    friend bool operator==(const ForegroundCommand&, const ForegroundCommand&) = default;
};
// Full screen and back, as the F11 key does.
struct FullscreenCommand {
    friend bool operator==(const FullscreenCommand&, const FullscreenCommand&) = default;
};
struct ScreenshotCommand {
    std::string file;
    friend bool operator==(const ScreenshotCommand&, const ScreenshotCommand&) = default;
};
// `file` "-" means standard output.
struct DumpCommand {
    std::string file;
    friend bool operator==(const DumpCommand&, const DumpCommand&) = default;
};
struct QuitCommand {
    friend bool operator==(const QuitCommand&, const QuitCommand&) = default;
};

using ScriptAction =
    std::variant<WaitCommand, TouchCommand, TapCommand, DragCommand, BackCommand, BackgroundCommand,
                 ForegroundCommand, FullscreenCommand, ScreenshotCommand, DumpCommand, QuitCommand>;

struct ScriptCommand {
    int line = 0;  // 1-based line of the script text
    ScriptAction action;
};

struct Script {
    std::vector<ScriptCommand> commands;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

using ScriptParse = std::variant<Script, ScriptError>;

// Reads a whole script. Any text is accepted as input; the first line that is not a valid command,
// or that does not fit the fingers' state (a move of a finger that is not down, a second down of
// one finger), is
// reported with its line number and nothing runs.
ScriptParse parseScript(std::string_view text);

// One line of the usage text per command, in the order the reader's table lists them.
std::string scriptCommandsHelp();

}  // namespace desktop
