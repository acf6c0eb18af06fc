// Loading ahead: the menus and the level complete screen have the pictures of the tracing screens
// their buttons open decoded on a worker, so that the tap's build reads no file; a screen opened
// before the worker got to its pictures reads them itself and comes out as it would have; and
// loading ahead keeps to the texture budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/core/director.h"
#include "engine/core/picture_loader.h"
#include "engine/core/texture.h"
#include "engine/render/image.h"
#include "menus/abc_level_screen.h"
#include "tests/support/game_harness.h"
#include "toolkit/pixel_collision.h"
#include "tracing/abcd_capital.h"
#include "tracing/data/dot_layout.h"
#include "tracing/tracing_set.h"

namespace game {
namespace {

constexpr int kLetterM = 13;

engine::TextureCache& cache() {
    return engine::Director::getInstance().getTextureCache();
}

std::vector<std::string> capitalM() {
    return TracingScreen::picturesOf(kCapitalTracingSet, kLetterM);
}

std::size_t cachedOf(const std::vector<std::string>& names) {
    std::size_t cached = 0;
    for (const std::string& name : names) cached += cache().getTextureForKey(name) ? 1 : 0;
    return cached;
}

// What the capital M screen shows and answers once it is open: its frame, and the hit test at the
// centre of every dot.
struct Outcome {
    engine::Image frame;
    std::vector<bool> answers;
};

Outcome openCapitalMFromTheMenu(GameHarness& game) {
    game.tapNode(*game.spriteWithTexture("ABC_Tracing2.png"));
    game.advance(1.5);
    Outcome outcome;
    const auto* screen = dynamic_cast<const AbcdCapital*>(game.screen());
    if (!screen) {
        ADD_FAILURE() << "the capital tracing screen did not open";
        return outcome;
    }
    const tracing::GlyphSet capital = tracing::GlyphSet::capital;
    for (int dot = 1; dot <= tracing::dotCount(capital, kLetterM); ++dot) {
        engine::Sprite* sprite = game.spriteWithTexture("character_" + std::to_string(kLetterM) + "_2_" +
                                                        std::to_string(dot) + ".png");
        const engine::Vec2 centre = screen->windowPointOf(tracing::dotPoint(capital, kLetterM, dot));
        outcome.answers.push_back(sprite && PixelCollision::getInstance()->collidesWithPoint(
                                                sprite, sprite->getParent()->convertToNodeSpace(centre)));
    }
    engine::Director::getInstance().drawFrame();
    outcome.frame = engine::Director::getInstance().getRenderer().captureFrame();
    return outcome;
}

TEST(LoadAhead, TheActivityMenuHasTheTracingPicturesReadyAndTheTapReadsNoFile) {
    GameHarness game;
    whichNumber = kLetterM;
    game.runScreen<AbcLevelScreen>();
    game.stepFrames(1);
    EXPECT_EQ(cachedOf(capitalM()), capitalM().size());
    const std::uint64_t filesBefore = cache().getDecodeTally().files;
    openCapitalMFromTheMenu(game);
    EXPECT_EQ(cache().getDecodeTally().files, filesBefore) << "every picture was there before the tap";
}

// The worker is held back: the menu's pictures of the capital M are still queued when the tile is
// tapped. The screen reads them itself, shows every one, and answers the hit test as a screen
// whose pictures were read ahead does.
TEST(LoadAhead, AScreenOpenedBeforeTheWorkerGotToItsPicturesComesOutTheSame) {
    Outcome ahead, held;
    {
        GameHarness game;
        whichNumber = kLetterM;
        game.runScreen<AbcLevelScreen>();
        game.stepFrames(1);
        ahead = openCapitalMFromTheMenu(game);
    }
    {
        GameHarness game;
        cache().getLoader().hold(true);
        whichNumber = kLetterM;
        game.runScreen<AbcLevelScreen>();
        const std::size_t ofTheMenu = cachedOf(capitalM());  // its more-games button
        game.stepFrames(1);
        EXPECT_EQ(cachedOf(capitalM()), ofTheMenu) << "nothing decoded while held";
        held = openCapitalMFromTheMenu(game);
        EXPECT_EQ(cachedOf(capitalM()), capitalM().size());
        cache().getLoader().hold(false);
    }
    EXPECT_EQ(held.answers, ahead.answers);
    EXPECT_EQ(std::count(held.answers.begin(), held.answers.end(), true),
              static_cast<std::ptrdiff_t>(held.answers.size()))
        << "every dot answers at its centre";
    EXPECT_TRUE(held.frame.rgba == ahead.frame.rgba) << "the same pixels";
}

// With room for the menu and 2 MiB more, what is loaded ahead never takes the cache over its
// budget: the pictures that do not fit are left for the screen that needs them.
TEST(LoadAhead, TheBudgetHolds) {
    GameHarness game;
    cache().getLoader().hold(true);
    whichNumber = kLetterM;
    game.runScreen<AbcLevelScreen>();
    game.stepFrames(1);
    const std::size_t budget = cache().getStoredBytes() + (std::size_t{2} << 20);
    cache().setBudget(budget);
    cache().resetPeak();
    cache().getLoader().hold(false);
    game.stepFrames(10);
    EXPECT_LE(cache().getPeakStoredBytes(), budget);
    EXPECT_GT(cachedOf(capitalM()), 0u) << "some fit";
    EXPECT_LT(cachedOf(capitalM()), capitalM().size()) << "not all of them";
}

}  // namespace
}  // namespace game
