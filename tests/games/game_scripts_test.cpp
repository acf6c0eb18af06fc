// The desktop scripts that play the matching and sequence games from launch, by touch alone, are
// played by the program as they stand: each must reach the level complete screen and say the
// names its header lists, in order. A script that no longer fits the game (a menu moved, a board
// drawn differently) fails here; games/tools/make_game_scripts.py writes it anew.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_entry.h"
#include "desktop/options.h"
#include "desktop/program.h"
#include "tests/support/trace_log.h"

namespace game {

namespace {

constexpr std::uint32_t kScriptSeed = 7;

std::vector<std::string> namesHeardIn(const std::filesystem::path& script) {
    std::ifstream in(script);
    const std::string marker = "# Names heard:";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(marker, 0) != 0) continue;
        std::istringstream names(line.substr(marker.size()));
        std::vector<std::string> heard;
        for (std::string name; names >> name;) heard.push_back(name);
        return heard;
    }
    return {};
}

// The script without its screenshots, so that the test leaves no pictures behind.
std::filesystem::path withoutScreenshots(const std::filesystem::path& script,
                                         const std::filesystem::path& folder) {
    std::ifstream in(script);
    std::filesystem::path copy = folder / script.filename();
    std::ofstream out(copy);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screenshot", 0) != 0) out << line << "\n";
    }
    return copy;
}

class GameScript : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quillory-game-script-" + std::to_string(::getpid()) + "-" + GetParam());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
};

TEST_P(GameScript, ReachesTheLevelCompleteScreenSayingTheJoinedNames) {
    const std::filesystem::path script =
        std::filesystem::path(QUILLORY_SCRIPTS_DIR) / (std::string(GetParam()) + ".qs");
    const std::vector<std::string> expected = namesHeardIn(script);
    ASSERT_FALSE(expected.empty()) << script << " names no names";

    desktop::ProgramOptions options;
    options.headless = true;
    options.script = withoutScreenshots(script, folder);
    options.trace = folder / "trace.jsonl";
    options.store = folder / "store.db";
    options.resources = QUILLORY_TEST_RES_DIR;
    options.seed = kScriptSeed;
    ASSERT_EQ(desktop::runProgram(options, makeGameApplication()), desktop::kExitSuccess);

    std::ifstream trace(*options.trace);
    std::vector<std::string> heard;
    bool victory = false;
    std::string lastScreen;
    for (std::string json; std::getline(trace, json);) {
        const std::optional<TraceLine> line = TraceLog::parse(json);
        if (!line) continue;
        if (line->kind == "scene") lastScreen = line->field("screen").value_or("");
        if (line->kind != "effect" || line->field("op") != "play") continue;
        const std::string file = line->field("file").value_or("");
        if (file.rfind("sound_1_", 0) == 0 || file.rfind("n_", 0) == 0) heard.push_back(file);
        if (file == "victory.mp3") victory = true;
    }
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(victory) << "the level complete screen came";
    EXPECT_TRUE(lastScreen == "MatchingView" || lastScreen == "SequenceGame") << lastScreen;
}

INSTANTIATE_TEST_SUITE_P(Desktop, GameScript,
                         ::testing::Values("matching_letters", "matching_numbers", "sequence_letters",
                                           "sequence_numbers"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace

}  // namespace game
