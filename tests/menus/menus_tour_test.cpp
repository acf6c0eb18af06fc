#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_entry.h"
#include "desktop/options.h"
#include "desktop/program.h"
#include "tests/support/trace_log.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// The committed tour of the menus, played by the program in-process from a fresh store.
class MenusTour : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("quillory-menus-tour-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        previousFolder = fs::current_path();
        fs::current_path(folder);  // the script writes its dump here
    }
    void TearDown() override {
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }

    int play(const fs::path& script) {
        desktop::ProgramOptions options;
        options.headless = true;
        options.script = script;
        options.trace = folder / "trace.jsonl";
        options.store = folder / "store.db";
        options.resources = QUILLORY_TEST_RES_DIR;
        options.seed = 1;
        return desktop::runProgram(options, makeGameApplication());
    }

    std::vector<TraceLine> trace() const {
        std::vector<TraceLine> lines;
        std::ifstream in(folder / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (std::optional<TraceLine> parsed = TraceLog::parse(line)) lines.push_back(std::move(*parsed));
        }
        return lines;
    }

    static std::vector<std::string> values(const std::vector<TraceLine>& lines, std::string_view kind,
                                           std::string_view field, std::string_view op = {}) {
        std::vector<std::string> found;
        for (const TraceLine& line : lines) {
            if (line.kind != kind || (!op.empty() && line.field("op") != op)) continue;
            found.push_back(line.field(field).value_or(""));
        }
        return found;
    }

    bool noticeWasShown() const {
        std::ifstream in(folder / "menus_tour_notice.json");
        const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(dump.empty());
        return dump.find("\"tag\": 32768") != std::string::npos;
    }

    // The tour's opening, up to the scene dump taken when the notice is due.
    fs::path openingOfTheTour() const {
        std::ifstream in(QUILLORY_MENUS_TOUR_SCRIPT);
        std::ofstream out(folder / "opening.qs");
        for (std::string line; std::getline(in, line);) {
            out << line << "\n";
            if (line.rfind("dump", 0) == 0) break;
        }
        out << "quit\n";
        return folder / "opening.qs";
    }

    fs::path folder;
    fs::path previousFolder;
};

TEST_F(MenusTour, ReachesEveryActivityAndAPickerAndStoresTheAcceptedNotice) {
    ASSERT_EQ(play(QUILLORY_MENUS_TOUR_SCRIPT), desktop::kExitSuccess);
    EXPECT_TRUE(noticeWasShown());
    const std::vector<TraceLine> lines = trace();

    // One event per construction, in the order the screens were entered.
    const std::vector<std::string> screens{
        "newuser",           "MainScreen",     "MainLevelScreen",   "AbcLevelScreen",    "AbcdCapital",
        "AbcLevelScreen",    "AbcdSmall",      "AbcLevelScreen",    "MatchingView",      "AbcLevelScreen",
        "SequenceGame",      "AbcLevelScreen", "MainLevelScreen",   "NumberLevelScreen", "MatchingView",
        "NumberLevelScreen", "SequenceGame",   "NumberLevelScreen", "NumberTraceing",    "NumberSelection",
        "NumberTraceing"};
    EXPECT_EQ(values(lines, "analytics", "name"), screens);
    EXPECT_EQ(values(lines, "scene", "screen").back(), "numberTraceing");
    EXPECT_EQ(values(lines, "music", "file", "play"),
              (std::vector<std::string>{"main_bg.mp3", "main_bg.mp3", "alphabet_bg.mp3", "number_bg.mp3"}));

    std::vector<std::string> firstRunWrites;
    for (const TraceLine& line : lines) {
        if (line.kind == "store" && line.field("op") == "set" && line.field("key") == "first_run") {
            firstRunWrites.push_back(line.field("value").value_or(""));
        }
    }
    EXPECT_EQ(firstRunWrites, std::vector<std::string>{"0"});  // the integer, not false

    // Launched again on the same store, the game shows no notice.
    ASSERT_EQ(play(openingOfTheTour()), desktop::kExitSuccess);
    EXPECT_FALSE(noticeWasShown());
    EXPECT_EQ(values(trace(), "analytics", "name"), std::vector<std::string>{"MainScreen"});
}

// The tour and the glyph scripts play as they always did, line for line: how the program paces
// and draws its frames changes nothing the game does. One script a case, each in a process of its
// own as ctest runs them, since a play leaves the audio engine as it ended.
class ScriptTrace : public MenusTour, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptTrace, IsAsCommitted) {
    const std::string name = GetParam();
    ASSERT_EQ(play(fs::path(QUILLORY_SCRIPTS_DIR) / (name + ".qs")), desktop::kExitSuccess);
    // The committed traces are the program's; played in-process, the game does not come through
    // the start hook, whose one line is left out.
    const auto text = [](const fs::path& file) {
        std::ifstream in(file);
        std::string lines;
        for (std::string line; std::getline(in, line);)
            if (line.find(R"("tag": "main")") == std::string::npos) lines += line + "\n";
        return lines;
    };
    const std::string committed = text(fs::path(QUILLORY_TRACES_DIR) / (name + ".trace.jsonl"));
    EXPECT_FALSE(committed.empty());
    EXPECT_EQ(text(folder / "trace.jsonl"), committed);
}

INSTANTIATE_TEST_SUITE_P(TourAndGlyphs, ScriptTrace,
                         ::testing::Values("menus_tour", "trace_capital_a", "screenshots_capital",
                                           "screenshots_small", "screenshots_number"));

}  // namespace

}  // namespace game
