#include "desktop/script_player.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "desktop/plain_text.h"
#include "desktop/scene_capture.h"
#include "desktop/screen_mode.h"
#include "desktop/stop_signals.h"
#include "engine/core/director.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/image.h"
#include "engine/trace/log.h"

namespace desktop {
namespace {

// The script's first finger is the mouse's, so a scripted run and a run by hand look the same to
// the game; further fingers are touch-screen fingers.
static_assert(engine::SdlInput::kMouseTouchId == 0);
constexpr int kFingerId = engine::SdlInput::kMouseTouchId;

engine::TouchPhase enginePhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Down:
            return engine::TouchPhase::Began;
        case TouchPhase::Move:
            return engine::TouchPhase::Moved;
        case TouchPhase::Up:
            break;
    }
    return engine::TouchPhase::Ended;
}

engine::Vec2 viewPoint(WindowPoint point) {
    return {point.x, point.y};
}

}  // namespace

// Runs one command; the answer is an error message, empty on success.
struct ScriptPlayer::Runner {
    engine::Director& director;
    engine::Application& application;

    engine::InputQueue& input() const { return director.getInputQueue(); }
    void touch(engine::TouchPhase phase, engine::Vec2 at, int finger = kFingerId) const {
        input().pushTouch(phase, finger, at);
    }
    // Stops early when the application ends (no frame follows the end) or a stop signal came.
    void advance(int count) const {
        for (int i = 0; i < count && !director.isEndRequested() && !StopSignals::received(); ++i)
            director.step(kFrameSeconds);
    }

    std::string operator()(const WaitCommand& wait) const {
        advance(wait.frames);
        return {};
    }
    std::string operator()(const TouchCommand& command) const {
        touch(enginePhase(command.phase), viewPoint(command.at), command.finger);
        return {};
    }
    std::string operator()(const TapCommand& tap) const {
        touch(engine::TouchPhase::Began, viewPoint(tap.at));
        advance(1);
        touch(engine::TouchPhase::Ended, viewPoint(tap.at));
        return {};
    }
    std::string operator()(const DragCommand& drag) const {
        const engine::Vec2 from = viewPoint(drag.from);
        const engine::Vec2 to = viewPoint(drag.to);
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= drag.frames; ++i) {
            advance(1);
            const float progress = static_cast<float>(i) / static_cast<float>(drag.frames);
            touch(engine::TouchPhase::Moved, i == drag.frames ? to : from + (to - from) * progress);
        }
        touch(engine::TouchPhase::Ended, to);
        return {};
    }
    std::string operator()(const BackCommand&) const {
        input().pushKey(engine::KeyCode::Back, true);
        input().pushKey(engine::KeyCode::Back, false);
        return {};
    }
    std::string operator()(const BackgroundCommand&) const {
        application.toBackground();
        return {};
    }
    std::string operator()(const ForegroundCommand&) const {
        application.toForeground();
        return {};
    }
    std::string operator()(const FullscreenCommand&) const {
        switchFullscreen(director);
        takeUpWindowSize(director, application);
        return {};
    }
    std::string operator()(const ScreenshotCommand& shot) const {
        // A run that steps without drawing draws the frame it is asked for.
        if (!director.isFrameDrawing()) director.drawFrame();
        const engine::Image frame = director.getRenderer().captureFrame();
        if (frame.width == 0 || frame.height == 0) return "screenshot: no frame has been drawn";
        if (!engine::savePng(frame, shot.file)) return "screenshot: cannot write " + inQuotes(shot.file);
        return {};
    }
    std::string operator()(const DumpCommand& dump) const {
        const std::string json = toJson(captureScene(director));
        if (dump.file == "-") {
            std::cout << json << std::flush;
            return std::cout ? std::string() : "dump: cannot write to standard output";
        }
        std::ofstream out(dump.file, std::ios::binary | std::ios::trunc);
        out << json;
        out.close();
        return out ? std::string() : "dump: cannot write " + inQuotes(dump.file);
    }
    std::string operator()(const QuitCommand&) const { return {}; }
};

ScriptPlayer::ScriptPlayer(engine::Director& engineDirector, engine::Application& game, std::string name)
    : director(engineDirector), application(game), scriptName(std::move(name)) {}

bool ScriptPlayer::play(const Script& script) {
    const Runner runner{director, application};
    const std::vector<ScriptCommand>& commands = script.commands;
    for (auto command = commands.begin(); command != commands.end(); ++command) {
        if (std::holds_alternative<QuitCommand>(command->action) || StopSignals::received()) return true;
        if (const std::string problem = std::visit(runner, command->action); !problem.empty()) {
            return fail(command->line, problem);
        }
        if (director.isEndRequested()) {
            if (std::next(command) != commands.end()) {
                engine::log("%s:%d: the application ended; the rest of the script is skipped",
                            scriptName.c_str(), command->line);
            }
            return true;
        }
    }
    return true;
}

bool ScriptPlayer::fail(int line, const std::string& message) const {
    engine::log("%s:%d: %s", scriptName.c_str(), line, message.c_str());
    return false;
}

}  // namespace desktop
