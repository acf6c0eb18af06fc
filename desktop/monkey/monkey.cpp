#include "desktop/monkey/monkey.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/game_entry.h"
#include "app/game_state.h"
#include "app/popup_tags.h"
#include "desktop/monkey/frame_watch.h"
#include "desktop/monkey/invariants.h"
#include "desktop/monkey/replay_recorder.h"
#include "desktop/monkey/sight.h"
#include "desktop/monkey/temporary_store.h"
#include "desktop/profile/process_memory.h"
#include "desktop/program.h"
#include "desktop/scene_capture.h"
#include "desktop/script_player.h"
#include "desktop/stop_signals.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/files/resource_files.h"
#include "engine/platform/application.h"
#include "engine/platform/engine_start.h"
#include "engine/random/random.h"
#include "engine/store/store.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"

namespace desktop {
namespace {

constexpr const char* kWindowName = "Quillory";

struct PopupName {
    int tag;
    const char* name;
};
constexpr std::array kPopups = {PopupName{game::kSettingsPanelTag, "settings panel"},
                                PopupName{game::kLevelCompleteTag, "level complete"},
                                PopupName{game::kFirstRunNoticeTag, "first-run notice"},
                                PopupName{game::kExitPromptTag, "exit prompt"},
                                PopupName{game::kClearProgressPromptTag, "clear progress question"}};

// One launch of the game, as the program starts it: services, engine, application, first frame.
// Going out of scope ends it the way the process ending would, so that the next launch in this
// process starts from nothing.
class Launch {
  public:
    Launch(const MonkeySettings& settings, std::uint32_t seed) : app(game::makeGameApplication()) {
        engine::resourceFiles().setResourceDirectory(settings.resources);
        engine::reseedRandom(seed);
        engine::openSharedStore(settings.store);
        app->initContextAttributes();
        engine::ViewOptions view;
        view.width = settings.size.width;
        view.height = settings.size.height;
        view.headless = true;
        view.softwareRenderer = true;
        running = engine::startEngine(kWindowName, view) && app->launch();
        // Drawing is most of a headless frame's cost: unless asked to draw every frame, the session
        // draws one frame a move instead.
        engine::Director::getInstance().setFrameDrawing(settings.drawEveryFrame);
        if (running) engine::Director::getInstance().step(0.0f);
    }
    ~Launch() {
        engine::endAudio();
        engine::stopEngine();
        engine::resourceFiles().clearSearchPath();
        game::resetGameState();
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    bool started() const { return running; }
    engine::Application& application() { return *app; }

  private:
    std::unique_ptr<engine::Application> app;
    bool running = false;
};

// Plays commands on a launch, checks the rules after each and keeps the counts.
class Session {
  public:
    Session(const MonkeySettings& monkeySettings, engine::Director& engineDirector, Launch& launch,
            ReplayRecorder& replay, MonkeyResult& counts)
        : settings(monkeySettings),
          director(engineDirector),
          player(engineDirector, launch.application(), "monkey"),
          recorder(replay),
          result(counts) {
        noteScreen();
    }

    // False when a rule broke (the result says which).
    bool play(const ScriptAction& action) {
        recorder.record(action);
        player.play(Script{{ScriptCommand{0, action}}});
        ++result.commands;
        if (settings.afterCommand) settings.afterCommand(result.commands);
        std::optional<std::string> broken = findBrokenInvariant(director);
        if (!broken && settings.extraRule) broken = settings.extraRule(director);
        if (broken) {
            recorder.fail(*broken);
            result.failure = std::move(broken);
            return false;
        }
        noteScreen();
        return true;
    }

    bool ended() const { return director.isEndRequested(); }

  private:
    void noteScreen() {
        const std::string screen = director.getRunningScreenName();
        if (screen != lastScreen) {
            lastScreen = screen;
            ++result.screens[screen];
        }
        const engine::Scene* scene = director.getCurrentScene();
        const engine::Node* layer =
            scene && scene->getChildrenCount() > 0 ? scene->getChildren().front() : nullptr;
        for (std::size_t i = 0; i < kPopups.size(); ++i) {
            const bool shown = layer && layer->getChildByTag(kPopups[i].tag) != nullptr;
            if (shown && !popupsShown[i]) ++result.popups[kPopups[i].name];
            popupsShown[i] = shown;
        }
    }

    const MonkeySettings& settings;
    engine::Director& director;
    ScriptPlayer player;
    ReplayRecorder& recorder;
    MonkeyResult& result;
    std::string lastScreen;
    std::array<bool, kPopups.size()> popupsShown{};
};

// As uninstalling does: the files go, and nothing of the old store is written after that.
void removeStore(const std::filesystem::path& store) {
    engine::openSharedStoreInMemory();
    std::error_code ignored;
    for (const char* suffix : {"", "-journal"}) std::filesystem::remove(store.string() + suffix, ignored);
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

MonkeyResult playMonkey(const MonkeySettings& settings) {
    MonkeyResult result;
    EventGenerator generator(settings.seed);
    ReplayRecorder recorder(settings.replay);
    engine::Director& director = engine::Director::getInstance();
    engine::Trace::setListener(
        [&result, &director](std::string_view line) { result.log.see(line, director.getTotalFrames()); });
    const std::uint64_t sampleEvery = std::max<std::uint64_t>(
        1, settings.events / static_cast<std::uint64_t>(std::max(1, settings.memorySamples)));

    bool opened = false;
    for (std::uint32_t seed = settings.seed; !result.failure; seed = generator.drawSeed()) {
        if (result.launches > 0 && generator.draw(settings.freshInstallChance)) {
            removeStore(settings.store);
            ++result.freshInstalls;
            engine::log("monkey: a new install: the store starts empty");
        }
        LaunchSetup setup;
        setup.launch = ++result.launches;
        setup.seed = seed;
        result.lastSeed = seed;
        setup.width = settings.size.width;
        setup.height = settings.size.height;
        setup.resources = settings.resources;
        std::error_code missing;
        setup.freshStore = !std::filesystem::exists(settings.store, missing);
        recorder.beginLaunch(setup, settings.store);

        Launch launch(settings, seed);
        if (!launch.started()) {
            result.failure = "the game did not launch";
            break;
        }
        if (settings.drawEveryFrame) {
            if (!result.frameFigures) result.frameFigures.emplace();
            watchFrames(director, *result.frameFigures, result.events);
        }
        Session session(settings, director, launch, recorder, result);
        if (!opened && settings.opening) {
            recorder.comment("the opening script");
            for (const ScriptCommand& command : settings.opening->commands) {
                if (std::holds_alternative<QuitCommand>(command.action)) break;
                if (!session.play(command.action) || session.ended()) break;
            }
        }
        opened = true;
        while (!result.failure && !result.interrupted && !session.ended() &&
               result.events < settings.events) {
            const MonkeyEvent event = generator.next(look(director));
            recorder.comment("event " + std::to_string(result.events + 1) + ": " +
                             std::string(moveName(event.move)));
            for (const ScriptAction& action : event.commands) {
                if (!session.play(action) || session.ended()) break;
            }
            if (!result.failure && !settings.drawEveryFrame) director.drawFrame();
            ++result.events;
            ++result.moves[static_cast<std::size_t>(event.move)];
            if (result.events % sampleEvery == 0)
                result.memory.push_back(
                    {result.events, residentBytes(), director.getTextureCache().getStoredBytes()});
            if (StopSignals::received()) result.interrupted = true;
        }
        result.frames += director.getTotalFrames();
        // Each launch starts its cache afresh, as a new process would.
        const engine::TextureCache& textures = director.getTextureCache();
        result.texturePeakBytes = std::max(result.texturePeakBytes, textures.getPeakStoredBytes());
        result.textureFinalBytes = textures.getStoredBytes();
        result.textureBudgetBytes = textures.getBudget();
        if (!session.ended() || result.events >= settings.events || result.interrupted) {
            result.finalDump = toJson(captureScene(director));
            break;
        }
    }
    engine::Trace::setListener(nullptr);
    if (!result.failure && !settings.keepReplay) recorder.discard();
    return result;
}

std::string monkeyReport(const MonkeySettings& settings, const MonkeyResult& result) {
    std::ostringstream out;
    out << "monkey: seed " << settings.seed << ", window " << settings.size.width << "x"
        << settings.size.height << ", " << result.events << " events, " << result.commands << " commands, "
        << result.frames << " frames (" << result.frames / 60 << " s of play), " << result.launches
        << " launches (" << result.launches - 1 << " restarts, " << result.freshInstalls
        << " of them new installs)\n";
    out << "monkey: moves:";
    for (std::size_t i = 0; i < kMonkeyMoveCount; ++i)
        out << " " << moveName(static_cast<MonkeyMove>(i)) << " " << result.moves[i]
            << (i + 1 < kMonkeyMoveCount ? "," : "");
    out << "\nmonkey: screens:";
    for (const auto& [screen, visits] : result.screens)
        out << " " << (screen.empty() ? "(none)" : screen) << " " << visits;
    out << "\nmonkey: popups:";
    for (const auto& [popup, visits] : result.popups) out << " " << popup << " " << visits << ",";
    out << "\nmonkey: resident MB (texture cache MB) after";
    for (const MonkeyResult::MemorySample& sample : result.memory)
        out << " " << sample.events << ": " << megabytes(sample.resident) << " ("
            << megabytes(sample.textures) << "),";
    out << "\nmonkey: texture cache MB: " << megabytes(result.texturePeakBytes) << " at most, "
        << megabytes(result.textureFinalBytes) << " at the end, budget "
        << megabytes(result.textureBudgetBytes);
    const auto [often, times] = result.log.mostRepeated();
    const auto [runText, run] = result.log.longestRun();
    out << "\nmonkey: log: " << result.log.lines() << " lines, " << result.log.distinct() << " different";
    if (times > 0) out << "; most often (" << times << "x): " << often;
    if (run > 0) out << "; most frames in a row (" << run << "): " << runText;
    out << "\n";
    if (result.frameFigures) out << "monkey: every frame drawn; " << result.frameFigures->describe() << "\n";
    if (result.interrupted) out << "monkey: interrupted after " << result.events << " events\n";
    if (result.failure) {
        out << "monkey: BROKEN: " << *result.failure << "\n";
        out << "monkey: the launch is in " << settings.replay.string() << "\n";
    } else {
        out << "monkey: every rule held" << (result.interrupted ? " until then" : "") << "\n";
    }
    return out.str();
}

int runMonkey(const ProgramOptions& options) {
    MonkeySettings settings;
    settings.events = options.monkey.value_or(0);
    settings.seed = options.seed.value_or(std::random_device{}());
    settings.size = options.size;
    settings.resources = options.resources.value_or(defaultResourceDirectory());
    settings.drawEveryFrame = options.everyFrame;
    // A store named on the command line is kept: no new installs remove it.
    const bool ownStore = !options.store;
    if (!ownStore) settings.freshInstallChance = 0.0;
    if (ownStore) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        for (const std::filesystem::path& left : removeLeftTemporaryStores(folder))
            engine::log("monkey: removed %s, left by a run that was killed", left.string().c_str());
        settings.store = temporaryStoreOf(::getpid(), folder);
    } else {
        settings.store = *options.store;
    }
    settings.replay = "monkey-" + std::to_string(settings.seed) + ".qs";
    if (options.script) {
        std::optional<Script> script = loadScript(*options.script);
        if (!script) return kExitUsage;
        settings.opening = std::move(*script);
    }
    if (options.trace && !engine::Trace::openFile(options.trace->string())) return kExitFailure;

    const MonkeyResult result = playMonkey(settings);
    std::cout << monkeyReport(settings, result) << std::flush;
    engine::Trace::close();
    if (ownStore) removeStore(settings.store);
    return result.failure || result.interrupted ? kExitFailure : kExitSuccess;
}

}  // namespace desktop
