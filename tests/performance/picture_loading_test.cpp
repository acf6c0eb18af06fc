// Pictures loaded together, their files read side by side: the same textures as loading them
// one by one, nothing loaded twice, and missing files logged and left out.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/texture.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

// Both tests start a harness, fill the director's texture cache by name and look the names up
// again. Textures from two harnesses are separate objects, so the first test compares them through
// describe(), by size, stored rectangle and opacity; within one harness the second compares
// pointers.
const std::vector<std::string> kPictures = {"character_13_2_1.png", "backLetter_2_13.png", "bg_abcd.png",
                                            "hand.png", "line_13_2_3.png"};

struct Loaded {
    int wide, high;
    engine::PixelRect stored;
    bool opaque;

    bool operator==(const Loaded&) const = default;
};

// A name the cache has no texture for gets no entry, so a failed load shows up as a smaller map.
std::map<std::string, Loaded> describe(const engine::TextureCache& cache) {
    std::map<std::string, Loaded> loaded;
    for (const std::string& name : kPictures) {
        if (const auto texture = cache.getTextureForKey(name)) {
            loaded[name] = {texture->getPixelsWide(), texture->getPixelsHigh(), texture->getStoredRect(),
                            texture->isOpaque()};
        }
    }
    return loaded;
}

TEST(PictureLoading, TogetherGivesWhatOneByOneGives) {
    // Declared outside the block because it must outlive the first harness, which is destroyed
    // before the second is built.
    std::map<std::string, Loaded> oneByOne;
    {
        GameHarness game;
        engine::TextureCache& cache = engine::Director::getInstance().getTextureCache();
        for (const std::string& name : kPictures) ASSERT_NE(cache.addImage(name), nullptr) << name;
        oneByOne = describe(cache);
    }
    GameHarness game;
    engine::TextureCache& cache = engine::Director::getInstance().getTextureCache();
    cache.addImages(kPictures);
    EXPECT_EQ(describe(cache), oneByOne);
    // Without this, two maps lacking the same picture would still compare equal.
    EXPECT_EQ(oneByOne.size(), kPictures.size());
}

TEST(PictureLoading, LoadsNothingTwiceAndLeavesOutMissingFiles) {
    GameHarness game;
    engine::TextureCache& cache = engine::Director::getInstance().getTextureCache();
    // Holding the pointer keeps this texture alive, so a second load could not reuse its address
    // and pass the comparison below.
    const std::shared_ptr<engine::Texture> hand = cache.addImage("hand.png");
    // One name already cached, one missing, one repeated within the call.
    cache.addImages({"hand.png", "no_such_picture.png", "bg_abcd.png", "bg_abcd.png"});
    EXPECT_EQ(cache.getTextureForKey("hand.png"), hand);
    EXPECT_NE(cache.getTextureForKey("bg_abcd.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("no_such_picture.png"), nullptr);
    EXPECT_EQ(game.trace().count("log", {{"text", "picture not found: no_such_picture.png"}}), 1u);
}

}  // namespace

}  // namespace game
