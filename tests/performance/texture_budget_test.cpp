// The texture cache keeps to its budget by letting go of pictures nothing shows, least recently
// used first, and never of one in use or one just asked for; a picture that failed takes nothing of
// the budget and stays failed while others go.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/files/resource_files.h"
#include "tests/support/every_screen.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

// Opaque 1024 x 768 backgrounds: each stores 3 MiB whole.
constexpr std::size_t kBackground = std::size_t{1024} * 768 * 4;

class TextureBudget : public ::testing::Test {
  protected:
    GameHarness game;
    engine::TextureCache& cache = engine::Director::getInstance().getTextureCache();

    bool cached(const std::string& name) const { return cache.getTextureForKey(name) != nullptr; }
};

TEST_F(TextureBudget, UnusedPicturesGoLeastRecentlyUsedFirst) {
    cache.setBudget(2 * kBackground);
    ASSERT_NE(cache.addImage("bg_abcd.png"), nullptr);
    ASSERT_NE(cache.addImage("bg_123.png"), nullptr);
    cache.addImage("bg_abcd.png");  // used again: bg_123 is now the older
    cache.addImage("matching_bg.png");
    EXPECT_TRUE(cached("bg_abcd.png"));
    EXPECT_FALSE(cached("bg_123.png"));
    EXPECT_TRUE(cached("matching_bg.png"));
    EXPECT_EQ(cache.getStoredBytes(), 2 * kBackground);
    EXPECT_EQ(cache.getPeakStoredBytes(), 2 * kBackground);
    EXPECT_EQ(cache.getEvictions(), 1u);
}

TEST_F(TextureBudget, PicturesInUseAndPicturesOfOneCallStay) {
    cache.setBudget(kBackground);
    game.run(engine::Scene::create());
    engine::Sprite* shown = game.scene()->addChild(engine::Sprite::create("bg_abcd.png"));
    ASSERT_NE(shown, nullptr);
    cache.addImages({"bg_123.png", "matching_bg.png"});
    EXPECT_TRUE(cached("bg_abcd.png")) << "a sprite shows it";
    EXPECT_TRUE(cached("bg_123.png") && cached("matching_bg.png")) << "asked for together";
    EXPECT_EQ(cache.getStoredBytes(), 3 * kBackground);
    EXPECT_EQ(cache.getPeakStoredBytes(), 3 * kBackground);

    // Once nothing shows them, the next load makes room.
    shown->removeFromParent();
    game.stepFrames(1);
    cache.addImage("sequence_game_bg.png");
    EXPECT_EQ(cache.getStoredBytes(), kBackground);
    EXPECT_TRUE(cached("sequence_game_bg.png"));
    cache.resetPeak();
    EXPECT_EQ(cache.getPeakStoredBytes(), kBackground);
}

TEST_F(TextureBudget, AFailedPictureTakesNothingAndStaysFailedWhilePicturesGo) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("quillory-budget-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "broken.png") << "no picture at all";
    engine::resourceFiles().addSearchPath(folder.string());
    cache.setBudget(kBackground);

    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.getStoredBytes(), 0u);
    const engine::TextureCache::DecodeTally once = cache.getDecodeTally();
    const std::uint64_t evictions = cache.getEvictions();
    // Each background lets the one before it go; the failure is not among what goes.
    for (const char* background : {"bg_abcd.png", "bg_123.png", "matching_bg.png"}) {
        ASSERT_NE(cache.addImage(background), nullptr) << background;
        EXPECT_EQ(cache.addImage("broken.png"), nullptr);
        cache.addImages({"broken.png", background});
    }
    EXPECT_EQ(cache.getEvictions(), evictions + 2);
    EXPECT_EQ(cache.getStoredBytes(), kBackground);
    EXPECT_TRUE(cache.hasFailed("broken.png"));
    EXPECT_EQ(cache.getDecodeTally().files, once.files + 3) << "the three backgrounds, broken.png no more";

    // Only letting it go on purpose makes the cache try the file again.
    cache.removeTextureForKey("broken.png");
    EXPECT_FALSE(cache.hasFailed("broken.png"));
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.getDecodeTally().files, once.files + 4);
    std::filesystem::remove_all(folder);
}

// A play of every screen, one after the other: the cache never holds more than its budget, and
// it let go of pictures to keep to it (all of them take far more).
TEST(TextureBudgetOverAPlay, EveryScreenStaysUnderTheBudget) {
    GameHarness game;
    engine::TextureCache& cache = engine::Director::getInstance().getTextureCache();
    for (const ScreenVisit& visit : everyScreen()) {
        game.run(visit.make());
        game.stepFrames(2);
        ASSERT_FALSE(game.screenName().empty()) << visit.name;
        EXPECT_LE(cache.getStoredBytes(), cache.getBudget()) << visit.name;
    }
    EXPECT_LE(cache.getPeakStoredBytes(), cache.getBudget());
    EXPECT_GT(cache.getEvictions(), 0u);
}

}  // namespace

}  // namespace game
