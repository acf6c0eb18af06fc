#include "desktop/monkey/monkey.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_entry.h"
#include "app/popup_tags.h"
#include "desktop/monkey/temporary_store.h"
#include "desktop/program.h"
#include "desktop/stop_signals.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

class Monkey : public testing::Test {
  protected:
    Monkey() : folder(fs::temp_directory_path() / ("quillory-monkey-test-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~Monkey() override { fs::remove_all(folder); }

    // A short run on a small window, on a store of its own.
    MonkeySettings settings(std::uint64_t events, std::uint32_t seed, const std::string& name) const {
        MonkeySettings s;
        s.events = events;
        s.seed = seed;
        s.size = {320, 240};
        s.resources = QUILLORY_TEST_RES_DIR;
        s.store = folder / (name + ".db");
        s.replay = folder / (name + ".qs");
        return s;
    }

    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static Script parsed(const std::string& text) {
        ScriptParse parse = parseScript(text);
        EXPECT_TRUE(std::holds_alternative<Script>(parse));
        return std::holds_alternative<Script>(parse) ? std::get<Script>(parse) : Script{};
    }

    fs::path folder;
};

// A rule of the test's own, broken as soon as a settings panel is open.
std::optional<std::string> noSettingsPanel(engine::Director& director) {
    const engine::Scene* scene = director.getCurrentScene();
    if (scene && scene->getChildrenCount() > 0 &&
        scene->getChildren().front()->getChildByTag(game::kSettingsPanelTag))
        return "the settings panel is open";
    return std::nullopt;
}

TEST_F(Monkey, TheSameSeedPlaysTheSameRun) {
    const MonkeyResult first = playMonkey(settings(400, 11, "first"));
    const MonkeyResult second = playMonkey(settings(400, 11, "second"));
    ASSERT_FALSE(first.failure) << *first.failure;
    EXPECT_EQ(first.events, 400u);
    EXPECT_EQ(first.commands, second.commands);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.screens, second.screens);
    EXPECT_EQ(first.popups, second.popups);
    EXPECT_EQ(first.finalDump, second.finalDump);
    EXPECT_GT(first.screens.size(), 3u) << "the run stayed on too few screens";
    for (std::size_t move = 0; move < kMonkeyMoveCount; ++move)
        EXPECT_GT(first.moves[move], 0u) << moveName(static_cast<MonkeyMove>(move)) << " never came up";
    EXPECT_FALSE(fs::exists(folder / "first.qs")) << "a run where every rule held keeps no replay";
}

TEST_F(Monkey, TheKeptScriptPlaysTheLastLaunchAgainInTheProgram) {
    MonkeySettings run = settings(300, 12, "kept");
    run.keepReplay = true;
    const MonkeyResult result = playMonkey(run);
    ASSERT_FALSE(result.failure) << *result.failure;
    ASSERT_TRUE(fs::exists(run.replay));

    // The store as the launch found it, and the script with a dump at its end.
    const fs::path store = folder / "replay.db";
    if (fs::exists(run.replay.string() + ".store")) fs::copy_file(run.replay.string() + ".store", store);
    const fs::path dump = folder / "end.json";
    const fs::path script = folder / "replay.qs";
    std::ofstream(script) << read(run.replay) << "dump " << dump.string() << "\n";

    ProgramOptions options;
    options.headless = true;
    options.size = run.size;
    options.seed = result.lastSeed;
    options.resources = run.resources;
    options.store = store;
    options.script = script;
    EXPECT_EQ(runProgram(options, game::makeGameApplication()), kExitSuccess);
    EXPECT_EQ(read(dump), result.finalDump);
}

TEST_F(Monkey, ABrokenRuleEndsTheRunAndItsScriptBreaksItAgain) {
    MonkeySettings run = settings(3000, 13, "broken");
    run.extraRule = noSettingsPanel;
    const MonkeyResult result = playMonkey(run);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(*result.failure, "the settings panel is open");
    const std::string replay = read(run.replay);
    EXPECT_NE(replay.find("# broken here: the settings panel is open"), std::string::npos);

    // The monkey with no events of its own, on the script: the same rule breaks at its last line.
    MonkeySettings again = settings(0, result.lastSeed, "again");
    if (fs::exists(run.replay.string() + ".store"))
        fs::copy_file(run.replay.string() + ".store", again.store);
    again.opening = parsed(replay);
    again.extraRule = noSettingsPanel;
    const MonkeyResult replayed = playMonkey(again);
    ASSERT_TRUE(replayed.failure);
    EXPECT_EQ(*replayed.failure, "the settings panel is open");
    EXPECT_EQ(replayed.commands, again.opening->commands.size());
}

// The monkey finds its way to the grown-ups' gate (a finger resting on the padlock), answers it
// as a grown-up reads it, and from the page's tiles goes on to trace; every rule holds.
TEST_F(Monkey, ReachesTheGrownUpsPageAndPlaysFromItsTiles) {
    MonkeySettings run = settings(3000, 23, "grownups");
    std::string lastScreen;
    std::uint64_t tracingFromThePage = 0;
    run.extraRule = [&](engine::Director& director) -> std::optional<std::string> {
        const engine::Scene* scene = director.getCurrentScene();
        if (!scene || scene->getChildrenCount() == 0) return std::nullopt;
        const std::string screen = engine::typeName(*scene->getChildren().front());
        if (lastScreen == "ProgressPage" &&
            (screen == "AbcdCapital" || screen == "AbcdSmall" || screen == "numberTraceing"))
            ++tracingFromThePage;
        lastScreen = screen;
        return std::nullopt;
    };
    const MonkeyResult result = playMonkey(run);
    ASSERT_FALSE(result.failure) << *result.failure;
    EXPECT_GT(result.screens.count("GrownUpGate") ? result.screens.at("GrownUpGate") : 0, 0u);
    EXPECT_GT(result.screens.count("ProgressPage") ? result.screens.at("ProgressPage") : 0, 0u);
    EXPECT_GT(tracingFromThePage, 0u);
}

TEST_F(Monkey, TheEndOfTheGameIsANewLaunchNotTheEndOfTheRun) {
    MonkeySettings run = settings(5, 14, "ends");
    run.freshInstallChance = 0.0;
    // Past the splash screen, then the back key twice on the main menu: the exit prompt, then the end.
    run.opening = parsed("wait 3.5\nback\nwait 0.5\nback\n");
    const MonkeyResult result = playMonkey(run);
    ASSERT_FALSE(result.failure) << *result.failure;
    EXPECT_EQ(result.launches, 2);
    EXPECT_EQ(result.events, 5u);
    EXPECT_EQ(result.screens.at("SplashScreen"), 2u);
    EXPECT_EQ(result.popups.at("exit prompt"), 1u);
}

TEST_F(Monkey, CtrlCOrSigtermEndsTheRunWithItsReport) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const StopSignals stopSignals;
        MonkeySettings run = settings(100000, 15, "interrupted");
        run.afterCommand = [signal](std::uint64_t played) {
            if (played == 100) ::raise(signal);
        };
        const MonkeyResult result = playMonkey(run);
        EXPECT_TRUE(result.interrupted) << StopSignals::nameOf(signal);
        EXPECT_FALSE(result.failure);
        EXPECT_LT(result.events, 100u);
        EXPECT_NE(monkeyReport(run, result).find("interrupted after"), std::string::npos);
    }
}

TEST_F(Monkey, DrawingEveryFrameTimesAndCountsThem) {
    MonkeySettings run = settings(60, 4, "every-frame");
    run.drawEveryFrame = true;
    std::uint64_t mostQuadsSeen = 0;
    run.afterCommand = [&mostQuadsSeen](std::uint64_t) {
        mostQuadsSeen =
            std::max(mostQuadsSeen, engine::Director::getInstance().getRenderer().getDrawCounts().quads);
    };
    const MonkeyResult result = playMonkey(run);
    ASSERT_FALSE(result.failure) << *result.failure;
    ASSERT_TRUE(result.frameFigures);
    const FrameFigures& frames = *result.frameFigures;
    ASSERT_TRUE(frames.slowest && frames.slowestLoadingNothing && frames.slowestDrawing);
    EXPECT_GE(frames.slowest->milliseconds, frames.slowestLoadingNothing->milliseconds);
    EXPECT_GE(frames.slowest->milliseconds, frames.slowestDrawing->milliseconds);
    EXPECT_GT(frames.mostQuads, 0u);
    EXPECT_GE(frames.mostQuads, mostQuadsSeen);
    EXPECT_NE(monkeyReport(run, result).find("every frame drawn; the slowest took"), std::string::npos);
    // On a window this small the game's own particles cover much of the frame, and are drawn whole.
    EXPECT_EQ(result.log.linesWith("would cover more than half"), 0u);
    EXPECT_FALSE(playMonkey(settings(60, 4, "one-a-move")).frameFigures);
}

// A run killed before its end leaves its temporary store; the next run removes it, and nothing of
// a run still going or of any other program.
TEST_F(Monkey, TheTemporaryStoresOfKilledRunsAreRemovedAtTheNextStart) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const fs::path killed = temporaryStoreOf(child, folder);
    const fs::path running = temporaryStoreOf(::getpid(), folder);
    const std::vector<fs::path> files = {killed, killed.string() + "-journal", running,
                                         folder / "quillory-monkey-x.db", folder / "other.db"};
    for (const fs::path& file : files) std::ofstream(file) << "store";
    const std::vector<fs::path> removed = removeLeftTemporaryStores(folder);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_FALSE(fs::exists(files[0]));
    EXPECT_FALSE(fs::exists(files[1]));
    for (std::size_t i = 2; i < files.size(); ++i) EXPECT_TRUE(fs::exists(files[i])) << files[i];
}

TEST(MonkeyOption, TakesANumberOfEvents) {
    const std::string_view good[] = {"--monkey", "20000", "--seed", "3"};
    const OptionsParse parse = parseOptions(good);
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parse));
    EXPECT_EQ(std::get<ProgramOptions>(parse).monkey, 20000u);
    for (std::string_view bad : {"x", "-1", "1e3", ""}) {
        const std::string_view arguments[] = {"--monkey", bad};
        EXPECT_TRUE(std::holds_alternative<OptionsError>(parseOptions(arguments))) << bad;
    }
}

}  // namespace
}  // namespace desktop
