#include "desktop/program.h"

#include <SDL.h>

#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <system_error>

#include "desktop/plain_text.h"
#include "desktop/resource_location.h"
#include "desktop/script.h"
#include "desktop/script_player.h"
#include "desktop/stop_signals.h"
#include "desktop/window_loop.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/files/resource_files.h"
#include "engine/platform/application.h"
#include "engine/platform/engine_start.h"
#include "engine/random/random.h"
#include "engine/store/store.h"
#include "engine/text/font_library.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"

namespace desktop {
namespace {

constexpr const char* kWindowName = "Quillory";
// A headless run without a script plays this long and ends.
constexpr int kUnscriptedHeadlessFrames = 5 * 60;
// Scripts are short text; anything larger is not one.
constexpr std::uintmax_t kLargestScriptBytes = 16u << 20;

// The script's text, or why it cannot be read.
struct ScriptText {
    std::optional<std::string> text;
    std::string problem;
};

ScriptText readScriptText(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return {std::nullopt, error.message()};
    if (size > kLargestScriptBytes) {
        return {std::nullopt, "it " + engine::overLimitText(size, kLargestScriptBytes)};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return {std::nullopt, "it cannot be read"};
    return {std::move(text).str(), {}};
}

void prepareServices(const ProgramOptions& options) {
    engine::resourceFiles().setResourceDirectory(options.resources.value_or(defaultResourceDirectory()));
    engine::reseedRandom(options.seed.value_or(std::random_device{}()));
    engine::openSharedStore(options.store.value_or(engine::Store::defaultFile()));
}

// The engine from start to stop, so that every way out of a run tears it down.
class EngineSession {
  public:
    explicit EngineSession(const ProgramOptions& options) {
        engine::ViewOptions view;
        view.width = options.size.width;
        view.height = options.size.height;
        view.headless = options.headless;
        view.softwareRenderer = options.headless;
        view.fullscreen = options.fullscreen;
        if (options.screen) {
            view.screenWidth = options.screen->width;
            view.screenHeight = options.screen->height;
        }
        running = engine::startEngine(kWindowName, view);
    }
    ~EngineSession() {
        if (running) engine::stopEngine();
    }
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    bool started() const { return running; }

  private:
    bool running = false;
};

// Plays until the end; the engine stays up in `engine` so that the caller can still trace the
// time the run ended at.
int play(const ProgramOptions& options, engine::Application& application,
         std::optional<EngineSession>& engine) {
    std::optional<Script> script;
    if (options.script) {
        script = loadScript(*options.script);
        if (!script) return kExitUsage;
    }
    prepareServices(options);
    application.initContextAttributes();
    application.prepareLaunch();
    if (!engine.emplace(options).started()) return kExitFailure;
    // A window's first frame does not wait for the sound system: the device opens after it, on a
    // worker thread. Headless runs open the dummy device at once, as they always did.
    if (!options.headless) engine::deferAudioDevice();
    if (!application.launch()) {
        engine::log("the application did not launch");
        return kExitFailure;
    }

    engine::Director& director = engine::Director::getInstance();
    // The first frame takes no time: it puts the first scene on screen.
    director.step(0.0f);
    // The font renderer's library loads beside the first screen, which draws no TrueType label,
    // so that the screen after it does not wait for it. Headless runs load it with the first label.
    std::future<void> fontLibrary;
    if (!options.headless) {
        engine::openAudioInBackground();
        fontLibrary = std::async(std::launch::async, [] {
            engine::fontCalls();
            SDL_TLSCleanup();  // a failed load leaves its message in the thread's own state
        });
    }
    if (script) {
        if (!ScriptPlayer(director, application, options.script->string()).play(*script)) return kExitFailure;
    } else if (options.headless) {
        for (int i = 0;
             i < kUnscriptedHeadlessFrames && !director.isEndRequested() && !StopSignals::received(); ++i)
            director.step(kFrameSeconds);
    } else {
        runWindowLoop(director, application);
    }
    if (const int signal = StopSignals::received()) {
        engine::log("%s: the run ends early", StopSignals::nameOf(signal));
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace

// The script to play, or nothing (with a log line) when it cannot be read or has an error.
std::optional<Script> loadScript(const std::filesystem::path& file) {
    const ScriptText read = readScriptText(file);
    if (!read.text) {
        engine::log("cannot read the script %s: %s", inQuotes(file.string()).c_str(), read.problem.c_str());
        return std::nullopt;
    }
    ScriptParse parsed = parseScript(*read.text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        engine::log("%s:%d: %s", file.string().c_str(), error->line, error->message.c_str());
        return std::nullopt;
    }
    return std::get<Script>(std::move(parsed));
}

std::filesystem::path defaultResourceDirectory() {
    std::filesystem::path programFolder;
    if (char* base = SDL_GetBasePath()) {
        programFolder = base;
        SDL_free(base);
    }
    return resourceDirectoryFor(programFolder);
}

int runProgram(const ProgramOptions& options, std::unique_ptr<engine::Application> application) {
    return runProgram(options, [&application] { return application.get(); });
}

int runProgram(const ProgramOptions& options, const std::function<engine::Application*()>& application) {
    if (options.trace && !engine::Trace::openFile(options.trace->string())) return kExitFailure;
    std::optional<EngineSession> engine;
    engine::Application* played = application();
    const int status = played ? play(options, *played, engine) : kExitFailure;
    engine::trace("exit", {{"code", status}});
    engine::Trace::close();
    // A trace cut short by a full disk is a failed run, whatever the run did.
    return engine::Trace::hasFailed() && status == kExitSuccess ? kExitFailure : status;
}

std::string usageText() {
    return "Usage: quillory [options]\n"
           "\n"
           "Plays Quillory in a window, or headless with --headless.\n"
           "\n"
           "Options:\n" +
           optionsHelp() +
           "\n"
           "Script commands, one a line; # starts a comment. X and Y are window pixels with the\n"
           "origin at the top left; S is seconds. Time passes only in frames of 1/60 s.\n" +
           scriptCommandsHelp() +
           "\n"
           "Exit status: 0 when the run ends (the script's end, quit, the application ending or the\n"
           "window closing), 1 when the engine, the application, a script command or a write (the\n"
           "trace, a screenshot, a dump) fails or SIGINT or SIGTERM ends the run early, 2 for bad\n"
           "options or a script that cannot be read.\n";
}

}  // namespace desktop
