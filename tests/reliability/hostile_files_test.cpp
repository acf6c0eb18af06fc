// The game on hostile files, one at a time in place of a file of the resource folder: each plays
// the script of a level that meets it, drawing every frame. Nothing crashes, each problem is one
// log line, no line comes frame after frame, and the work that can be counted stays within what
// the intact folder costs plus one picture, one effect and a frame of particles at the limits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "desktop/monkey/monkey.h"
#include "desktop/program.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/picture_header.h"
#include "tests/reliability/hostile_files.h"

namespace {

namespace fs = std::filesystem;

// A frame draws some 150 quads of the game's own; particles add at most a thousand.
constexpr std::uint64_t kMostQuadsAFrame = 1500;
// A quad is drawn in cells of 512 pixels over the window and a margin: 4 x 3 at 1024 x 768.
constexpr std::uint64_t kMostCellsAFrame = 2000;
// What a decoded effect can take at the most: 10 s of 16-bit stereo at 44.1 kHz.
constexpr std::uint64_t kMostEffectBytes = 10ull * 44100 * 4;

struct PlayCost {
    desktop::MonkeyResult result;
    std::uint64_t picturesDecoded = 0;
    std::uint64_t pixelsDecoded = 0;
    std::uint64_t effectBytes = 0;
};

fs::path workFolder() {
    return fs::temp_directory_path() / ("quillory-hostile-" + std::to_string(::getpid()));
}

// The script's play on the folder, every frame drawn, and what it decoded.
PlayCost play(const fs::path& resources, const std::string& script) {
    desktop::MonkeySettings settings;
    settings.events = 0;
    settings.seed = 7;
    settings.size = {1024, 768};
    settings.resources = resources;
    settings.store = resources.parent_path() / (resources.filename().string() + ".db");
    settings.replay = resources.parent_path() / (resources.filename().string() + ".qs");
    settings.drawEveryFrame = true;
    settings.freshInstallChance = 0.0;
    const std::optional<desktop::Script> opening =
        desktop::loadScript(fs::path(QUILLORY_SCRIPTS_DIR) / script);
    EXPECT_TRUE(opening);
    settings.opening = opening;
    PlayCost cost;
    // The screenshots of the script go to the working folder.
    const fs::path previous = fs::current_path();
    fs::current_path(resources.parent_path());
    settings.afterCommand = [&cost](std::uint64_t) {
        const engine::TextureCache::DecodeTally& decoded =
            engine::Director::getInstance().getTextureCache().getDecodeTally();
        cost.picturesDecoded = decoded.files;
        cost.pixelsDecoded = decoded.pixels;
        cost.effectBytes = engine::audioEngine().getDecodedEffectBytes();
    };
    cost.result = desktop::playMonkey(settings);
    fs::current_path(previous);
    return cost;
}

// The intact folder's play, once for all the cases that play the same script.
const PlayCost& intactPlay(const std::string& script) {
    static std::map<std::string, PlayCost> plays;
    if (const auto found = plays.find(script); found != plays.end()) return found->second;
    const fs::path folder = workFolder() / ("intact-" + script);
    copyWithHostileFiles(QUILLORY_TEST_RES_DIR, folder, {});
    return plays.emplace(script, play(folder, script)).first->second;
}

class HostileFiles : public testing::TestWithParam<std::size_t> {
  protected:
    static void TearDownTestSuite() { fs::remove_all(workFolder()); }
};

TEST_P(HostileFiles, PlayGoesOnEachProblemIsOneLineAndTheWorkIsBounded) {
    const HostileFile& file = hostileFiles()[GetParam()];
    SCOPED_TRACE(file.name);
    const PlayCost& intact = intactPlay(file.script);
    ASSERT_FALSE(intact.result.failure) << *intact.result.failure;

    const fs::path folder = workFolder() / ("case-" + std::to_string(GetParam()));
    copyWithHostileFiles(QUILLORY_TEST_RES_DIR, folder, {&file});
    const PlayCost cost = play(folder, file.script);
    const desktop::MonkeyResult& result = cost.result;
    ASSERT_FALSE(result.failure) << *result.failure;
    EXPECT_EQ(result.screens, intact.result.screens) << "the play did not go as on the intact folder";

    for (const std::string& told : file.told) EXPECT_EQ(result.log.linesWith(told), 1u) << told;
    EXPECT_EQ(result.log.lines(), intact.result.log.lines() + file.told.size())
        << "a problem the case does not name was told, or one was told twice";
    const auto [line, frames] = result.log.longestRun();
    EXPECT_LE(frames, 1u) << line;

    ASSERT_TRUE(result.frameFigures);
    EXPECT_LE(result.frameFigures->mostQuads, kMostQuadsAFrame);
    EXPECT_LE(result.frameFigures->mostCells, kMostCellsAFrame);
    // A picture is decoded once, whether or not it can be: never again each frame that shows it.
    EXPECT_LE(cost.picturesDecoded, intact.picturesDecoded);
    EXPECT_LE(cost.pixelsDecoded,
              intact.pixelsDecoded + static_cast<std::uint64_t>(engine::kMostPicturePixels));
    EXPECT_LE(cost.effectBytes, intact.effectBytes + kMostEffectBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, testing::Range<std::size_t>(0, hostileFiles().size()),
                         [](const testing::TestParamInfo<std::size_t>& test) {
                             std::string name = "case" + std::to_string(test.param) + "_";
                             for (const char c : hostileFiles()[test.param].replaces)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
