// The monkey on damaged copies of the resource folder: a fifth of the files gone, and a quarter
// of the pictures, sounds and particle files and the bitmap font broken. The game plays on, every
// rule holds, and each problem is told in a log line when it is met, never frame after frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "desktop/monkey/monkey.h"
#include "engine/core/picture_decoding.h"
#include "tests/reliability/damaged_folder.h"

namespace {

namespace fs = std::filesystem;

// The most frames in a row that one log line may be said in: a screen built again at once (a
// fade cut short by the back key) says its problems again, but nothing says them every frame.
constexpr std::uint64_t kMostFramesInARow = 3;

class DamagedResources : public testing::Test {
  protected:
    DamagedResources()
        : folder(fs::temp_directory_path() / ("quillory-damaged-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~DamagedResources() override { fs::remove_all(folder); }

    void playOn(const fs::path& resources) {
        desktop::MonkeySettings settings;
        settings.events = 1500;
        settings.seed = 21;
        settings.size = {320, 240};
        settings.resources = resources;
        settings.store = folder / "store.db";
        settings.replay = folder / "replay.qs";
        const desktop::MonkeyResult result = desktop::playMonkey(settings);
        ASSERT_FALSE(result.failure) << *result.failure;
        EXPECT_EQ(result.events, settings.events);
        EXPECT_GT(result.log.lines(), 0u) << "the damage went unnoticed";
        const auto [line, frames] = result.log.longestRun();
        EXPECT_LE(frames, kMostFramesInARow) << line;
    }

    fs::path folder;
};

TEST_F(DamagedResources, AFifthOfTheFilesGone) {
    const fs::path resources = folder / "res";
    EXPECT_GT(copyWithoutAFifth(QUILLORY_TEST_RES_DIR, resources, 5).size(), 300u);
    playOn(resources);
}

TEST_F(DamagedResources, BrokenPicturesSoundsParticlesAndFont) {
    const fs::path resources = folder / "res";
    const std::vector<DamagedFile> damaged = copyWithBrokenFiles(QUILLORY_TEST_RES_DIR, resources, 5);
    EXPECT_GT(damaged.size(), 300u);
    EXPECT_TRUE(
        std::ranges::any_of(damaged, [](const DamagedFile& file) { return file.name == "font.fnt"; }));
    playOn(resources);
}

// The pictures of a screen are decoded on helper threads. A picture that fails there leaves the
// thread's error message in SDL's per-thread state, which SDL frees by itself only in threads it
// started: the sanitizer build's leak check at the end of this test catches what is left behind.
TEST_F(DamagedResources, PicturesThatFailOnHelperThreadsLeaveNothingBehind) {
    std::vector<std::string> paths;
    for (int i = 0; i < 32; ++i) {
        paths.push_back((folder / ("broken_" + std::to_string(i) + ".png")).string());
        std::ofstream(paths.back(), std::ios::binary) << (i % 2 == 0 ? "\x89PNG\r\n\x1a\n garbage" : "");
    }
    for (const engine::DecodedPicture& picture : engine::decodePictures(paths, true)) {
        EXPECT_FALSE(picture.surface);
        EXPECT_FALSE(picture.error.empty());
    }
}

}  // namespace
