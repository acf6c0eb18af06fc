#include "desktop/program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "desktop/demo/demo_application.h"
#include "desktop/stop_signals.h"
#include "engine/platform/application.h"
#include "engine/render/image.h"

namespace desktop {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Runs the program in-process on the demo, headless, inside a fresh working folder.
class ProgramRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() / ("quillory-desktop-" + test + "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        previousFolder = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }

    int run(std::optional<fs::path> script, ProgramOptions options = {}) {
        options.headless = true;
        options.script = std::move(script);
        if (!options.trace) options.trace = folder / "trace.jsonl";
        options.store = folder / "store.db";
        options.seed = 1;
        return runProgram(options, demo::makeDemoApplication());
    }

    fs::path writeScript(const std::string& text) const {
        fs::path file = folder / "test.qs";
        std::ofstream(file) << text;
        return file;
    }

    std::vector<json> trace(std::string_view kind) const {
        std::vector<json> lines;
        std::ifstream in(folder / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            json parsed = json::parse(line);
            if (parsed["kind"] == kind) lines.push_back(std::move(parsed));
        }
        return lines;
    }

    std::vector<std::string> screens() const {
        std::vector<std::string> names;
        for (const json& line : trace("scene")) names.push_back(line["screen"]);
        return names;
    }

    bool logged(std::string_view text) const {
        return std::ranges::any_of(trace("log"), [text](const json& line) {
            return line["text"].get<std::string>().find(text) != std::string::npos;
        });
    }

    static json readJson(const fs::path& file) {
        std::ifstream in(file);
        return json::parse(in);
    }

    fs::path folder;
    fs::path previousFolder;
};

const json* findNamed(const json& node, std::string_view name) {
    if (node["name"] == name) return &node;
    for (const json& child : node["children"]) {
        if (const json* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

TEST_F(ProgramRun, DemoTourTracesItsScreensAndDumpsWhatIsOnThem) {
    ASSERT_EQ(run(fs::path(QUILLORY_DEMO_SCRIPT)), kExitSuccess);

    EXPECT_EQ(screens(), (std::vector<std::string>{"DemoHome", "DemoPlayground", "DemoHome"}));
    const std::vector<json> exits = trace("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]["code"], 0);
    // 30 + 1 (tap) + 60 + 30 (drag) + 30 + 1 (tap) + 30 + 30 frames of 1/60 s.
    EXPECT_NEAR(exits[0]["t"].get<double>(), 212 / 60.0, 1e-4);

    const json playground = readJson("demo-playground.json");
    EXPECT_EQ(playground["screen"], "DemoPlayground");
    EXPECT_EQ(playground["window"], json::array({1024, 768}));
    const json* star = findNamed(playground["root"], "star");
    ASSERT_NE(star, nullptr);
    // The drag ended at view (700, 250): GL (700, 518), and the star is back at its own size.
    EXPECT_NEAR((*star)["position"][0].get<double>(), 700.0, 0.01);
    EXPECT_NEAR((*star)["position"][1].get<double>(), 518.0, 0.01);
    EXPECT_NEAR((*star)["scale"][0].get<double>(), 1.0, 1e-6);
    EXPECT_EQ((*star)["texture"], "demo/star");
    const json* ball = findNamed(playground["root"], "dropped ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR((*ball)["position"][0].get<double>(), 800.0, 0.01);
    EXPECT_NEAR((*ball)["position"][1].get<double>(), 168.0, 0.01);
    EXPECT_EQ((*ball)["bbox"], json::array({752, 120, 96, 96}));
    EXPECT_EQ((*ball)["actions"], 1);

    EXPECT_EQ(readJson("demo-home.json")["screen"], "DemoHome");

    const engine::Image shot = engine::loadImage("demo-playground.png");
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    const auto rgb = [&](int x, int y) {
        const std::uint8_t* p = shot.pixel(x, y);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(500, 100), (std::vector<int>{200, 239, 193})) << "the playground's background";
    EXPECT_EQ(rgb(700, 250), (std::vector<int>{255, 201, 40})) << "the star where the drag ended";
    EXPECT_EQ(rgb(800, 600), (std::vector<int>{232, 67, 58})) << "the dropped ball";
}

// Headless, the screen is --screen's size: --fullscreen starts on all of it, and the fullscreen
// command (F11) goes to the --size window and back.
TEST_F(ProgramRun, FullscreenFillsTheScreenAndTheCommandSwitchesToTheWindowAndBack) {
    ProgramOptions options;
    options.fullscreen = true;
    options.size = {1024, 768};
    options.screen = WindowSize{2400, 1080};
    const fs::path script = writeScript(
        "dump full.json\nfullscreen\ndump window.json\nfullscreen\nwait 0.1\n"
        "screenshot full.png\n");
    ASSERT_EQ(run(script, options), kExitSuccess);
    EXPECT_EQ(readJson("full.json")["window"], json::array({2400, 1080}));
    EXPECT_EQ(readJson("window.json")["window"], json::array({1024, 768}));
    const engine::Image shot = engine::loadImage("full.png");
    EXPECT_EQ(shot.width, 2400);
    EXPECT_EQ(shot.height, 1080);
}

TEST_F(ProgramRun, WithoutAScriptAHeadlessRunPlaysFiveSecondsAndEnds) {
    EXPECT_EQ(run(std::nullopt), kExitSuccess);
    EXPECT_EQ(screens(), (std::vector<std::string>{"DemoHome"}));
    ASSERT_EQ(trace("exit").size(), 1u);
    EXPECT_NEAR(trace("exit")[0]["t"].get<double>(), 5.0, 1e-4);
}

TEST_F(ProgramRun, AScriptWithABadLineDoesNotRun) {
    EXPECT_EQ(run(writeScript("wait 1\ntap 10\n")), kExitUsage);
    EXPECT_TRUE(logged("test.qs:2: tap: expected X Y, got 1 value"));
    EXPECT_TRUE(screens().empty());
    EXPECT_EQ(trace("exit").at(0)["code"], kExitUsage);
}

TEST_F(ProgramRun, AFailingCommandEndsTheRunAndNamesItsLine) {
    EXPECT_EQ(run(writeScript("wait 0.1\nscreenshot no/such/folder/shot.png\ndump after.json\n")),
              kExitFailure);
    EXPECT_TRUE(logged("test.qs:2: screenshot: cannot write"));
    EXPECT_FALSE(fs::exists("after.json"));
    EXPECT_EQ(trace("exit").at(0)["code"], kExitFailure);
}

TEST_F(ProgramRun, WhenTheApplicationEndsTheRestOfTheScriptIsSkipped) {
    EXPECT_EQ(run(writeScript("back\nwait 1\ndump after.json\n")), kExitSuccess);
    EXPECT_TRUE(logged("test.qs:2: the application ended"));
    EXPECT_FALSE(fs::exists("after.json"));
}

TEST_F(ProgramRun, AMissingScriptIsAUsageError) {
    EXPECT_EQ(run(folder / "nowhere.qs"), kExitUsage);
    EXPECT_TRUE(logged("cannot read the script"));
}

TEST_F(ProgramRun, AScriptOverTheSizeLimitIsSaidToBe) {
    const fs::path script = writeScript("");
    fs::resize_file(script, 100u << 20);
    EXPECT_EQ(run(script), kExitUsage);
    EXPECT_TRUE(logged("test.qs\": it is 100.0 MB, over the limit of 16.0 MB"));
}

// A full disk: each write that fails is a log line and a failed run.
TEST_F(ProgramRun, AWriteThatFailsIsToldAndFailsTheRun) {
    EXPECT_EQ(run(writeScript("wait 0.1\nscreenshot /dev/full\n")), kExitFailure);
    EXPECT_TRUE(logged("test.qs:2: screenshot: cannot write \"/dev/full\""));
    EXPECT_EQ(run(writeScript("dump /dev/full\n")), kExitFailure);
    EXPECT_TRUE(logged("test.qs:1: dump: cannot write \"/dev/full\""));
    ProgramOptions fullDisk;
    fullDisk.trace = "/dev/full";
    EXPECT_EQ(run(writeScript("wait 1\n"), fullDisk), kExitFailure);
}

TEST_F(ProgramRun, SigintOrSigtermEndsAScriptedRunAfterTheFrame) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const StopSignals stopSignals;
        ::raise(signal);
        EXPECT_EQ(run(writeScript("wait 1000\ndump after.json\n")), kExitFailure);
        EXPECT_TRUE(logged(std::string(StopSignals::nameOf(signal)) + ": the run ends early"));
        EXPECT_FALSE(fs::exists("after.json"));
        ASSERT_EQ(trace("exit").size(), 1u);
        EXPECT_EQ(trace("exit")[0]["code"], kExitFailure);
        EXPECT_LT(trace("exit")[0]["t"].get<double>(), 0.1) << "it did not wait out the script";
    }
}

}  // namespace
}  // namespace desktop
