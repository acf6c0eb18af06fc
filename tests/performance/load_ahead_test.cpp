// Loading ahead: the menus and the level complete screen have the pictures of the tracing screens
// their buttons open decoded on a worker, a finished game the level complete screen's, the splash
// the main menu's and its privacy notice's, and every screen those of the menu its back key cuts
// to, so that the build reads no file; a screen entered before
// the worker got to its pictures shows each as it comes and answers the hit test as it would have; and
// loading ahead keeps to the texture budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "app/splash_screen.h"
#include "engine/core/director.h"
#include "engine/core/picture_loader.h"
#include "engine/core/texture.h"
#include "engine/render/image.h"
#include "menus/abc_level_screen.h"
#include "menus/level_complite.h"
#include "menus/main_screen.h"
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

// The capital tracing tile of the ABC menu, tapped with capital M chosen; the fade is over after.
const AbcdCapital* openCapitalMFromTheMenu(GameHarness& game) {
    game.tapNode(*game.spriteWithTexture("ABC_Tracing2.png"));
    game.advance(1.5);
    const auto* screen = dynamic_cast<const AbcdCapital*>(game.screen());
    if (!screen) ADD_FAILURE() << "the capital tracing screen did not open";
    return screen;
}

// The hit test at the centre of every dot of the open capital M screen.
std::vector<bool> dotAnswers(GameHarness& game, const AbcdCapital& screen) {
    std::vector<bool> answers;
    const tracing::GlyphSet capital = tracing::GlyphSet::capital;
    for (int dot = 1; dot <= tracing::dotCount(capital, kLetterM); ++dot) {
        engine::Sprite* sprite = game.spriteWithTexture("character_" + std::to_string(kLetterM) + "_2_" +
                                                        std::to_string(dot) + ".png");
        const engine::Vec2 centre = screen.windowPointOf(tracing::dotPoint(capital, kLetterM, dot));
        answers.push_back(sprite && PixelCollision::getInstance()->collidesWithPoint(
                                        sprite, sprite->getParent()->convertToNodeSpace(centre)));
    }
    return answers;
}

engine::Image frameNow() {
    engine::Director::getInstance().drawFrame();
    return engine::Director::getInstance().getRenderer().captureFrame();
}

std::size_t spritesAwaitingPictures(const GameHarness& game) {
    return game
        .findAll([](const engine::Node& node) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
            return sprite && sprite->awaitsPicture();
        })
        .size();
}

// What the capital M screen shows and answers when its pictures were read ahead, `frames` after
// the fade (the guide hand moves).
struct Outcome {
    engine::Image frame;
    std::vector<bool> answers;
};

Outcome openedWithPicturesAhead(int frames) {
    GameHarness game;
    whichNumber = kLetterM;
    game.runScreen<AbcLevelScreen>();
    game.stepFrames(1);
    Outcome outcome;
    if (const AbcdCapital* screen = openCapitalMFromTheMenu(game)) {
        game.stepFrames(frames);
        outcome.answers = dotAnswers(game, *screen);
        outcome.frame = frameNow();
    }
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

// The pause between the last dot and the level complete screen reads its pictures: the board,
// the word picture, the buttons and the caption font's page are decoded before the screen is
// built, so neither its build nor its first frame reads any.
TEST(LoadAhead, TheLevelCompleteScreenFindsItsPicturesReady) {
    GameHarness game;
    whichNumber = kLetterM;
    game.runScreen<AbcLevelScreen>();
    game.stepFrames(1);
    ASSERT_NE(openCapitalMFromTheMenu(game), nullptr);
    game.tapDots(tracing::GlyphSet::capital, kLetterM,
                 tracing::dotCount(tracing::GlyphSet::capital, kLetterM));
    game.stepFrames(1);
    const std::vector<std::string> pictures = LevelComplite::picturesToShow();
    for (const char* picture : {"animal_13.png", "font.png"})
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), picture), pictures.end()) << picture;
    EXPECT_EQ(cachedOf(pictures), pictures.size());
    cache().getLoader().hold(true);  // what the screen reads ahead in its turn is not counted
    const std::uint64_t filesBefore = cache().getDecodeTally().files;
    game.advance(1.5);
    ASSERT_NE(game.screen()->getChildByTag(kLevelCompleteTag), nullptr) << "the level complete screen shows";
    frameNow();
    EXPECT_EQ(cache().getDecodeTally().files, filesBefore);
}

// The splash gives way to the main menu in a cut, and the menu shows the privacy notice 0.3 s
// later: both find every picture decoded while the splash showed.
TEST(LoadAhead, TheSplashHasTheMainMenuAndItsNoticeReady) {
    GameHarness game;
    game.runScreen<SplashScreen>();
    game.stepFrames(1);
    const std::vector<std::string> pictures = MainScreen::picturesToShow();
    EXPECT_EQ(cachedOf(pictures), pictures.size());
    cache().getLoader().hold(true);
    const std::uint64_t filesBefore = cache().getDecodeTally().files;
    game.advance(3.5);
    ASSERT_EQ(game.screenName(), "MainScreen");
    ASSERT_NE(game.screen()->getChildByTag(kFirstRunNoticeTag), nullptr) << "the notice shows";
    EXPECT_EQ(cache().getDecodeTally().files, filesBefore);
}

// The worker held back through the whole splash: the cut finds the menu's pictures still queued,
// and the menu reads them itself rather than show one missing.
TEST(LoadAhead, TheCutToTheMainMenuReadsWhatTheWorkerHasNotDecoded) {
    GameHarness game;
    cache().getLoader().hold(true);
    game.runScreen<SplashScreen>();
    game.advance(3.5);
    ASSERT_EQ(game.screenName(), "MainScreen");
    const std::vector<std::string> pictures = MainScreen::picturesToShow();
    EXPECT_EQ(cachedOf(pictures), pictures.size());
    EXPECT_EQ(spritesAwaitingPictures(game), 0u);
}

// The back key cuts to the menu above: a tracing screen has the menu's pictures read ahead, so the
// cut reads none, however long ago the menu was left.
TEST(LoadAhead, TheMenuTheBackKeyCutsToFindsItsPicturesReady) {
    GameHarness game;
    whichNumber = kLetterM;
    game.runScreen<AbcdCapital>();
    game.stepFrames(1);
    const std::vector<std::string> pictures = AbcLevelScreen::picturesToShow();
    EXPECT_EQ(cachedOf(pictures), pictures.size());
    cache().getLoader().hold(true);
    const std::uint64_t filesBefore = cache().getDecodeTally().files;
    game.pressBack();
    game.stepFrames(1);
    ASSERT_EQ(game.screenName(), "AbcLevelScreen");
    EXPECT_EQ(cache().getDecodeTally().files, filesBefore);
}

// The worker is held back: the menu's pictures of the capital M are still queued when the tile is
// tapped, and the screen is in once the fade is over. Its sprites wait for their pictures (drawn
// as nothing, never as a wrong picture) and frames go on; once the worker is let go, each picture
// shows in the frame it comes, and the screen looks as one whose pictures were read ahead.
TEST(LoadAhead, AScreenEnteredBeforeItsPicturesAreDecodedDrawsEachOnceItIs) {
    const Outcome ahead = openedWithPicturesAhead(1);
    GameHarness game;
    cache().getLoader().hold(true);
    whichNumber = kLetterM;
    game.runScreen<AbcLevelScreen>();
    const std::size_t ofTheMenu = cachedOf(capitalM());  // its more-games button
    game.stepFrames(1);
    EXPECT_EQ(cachedOf(capitalM()), ofTheMenu) << "nothing decoded while held";
    ASSERT_NE(openCapitalMFromTheMenu(game), nullptr);
    EXPECT_EQ(spritesAwaitingPictures(game), capitalM().size() - ofTheMenu);
    EXPECT_FALSE(engine::Director::getInstance().isIdle()) << "frames go on while pictures are on their way";
    const engine::Image waiting = frameNow();
    EXPECT_FALSE(waiting.rgba == ahead.frame.rgba);

    cache().getLoader().hold(false);
    game.stepFrames(1);
    EXPECT_TRUE(frameNow().rgba == ahead.frame.rgba) << "the same pixels";
    EXPECT_EQ(spritesAwaitingPictures(game), 0u);
}

// A finger on a dot whose picture has not come is answered as the picture answers: the hit test
// reads the picture itself.
TEST(LoadAhead, TheHitTestAnswersBeforeThePicturesCome) {
    const Outcome ahead = openedWithPicturesAhead(0);
    GameHarness game;
    cache().getLoader().hold(true);
    whichNumber = kLetterM;
    game.runScreen<AbcLevelScreen>();
    game.stepFrames(1);
    const AbcdCapital* screen = openCapitalMFromTheMenu(game);
    ASSERT_NE(screen, nullptr);
    ASSERT_GT(spritesAwaitingPictures(game), 0u);
    const std::vector<bool> answers = dotAnswers(game, *screen);
    cache().getLoader().hold(false);
    EXPECT_EQ(answers, ahead.answers);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), static_cast<std::ptrdiff_t>(answers.size()))
        << "every dot answers at its centre";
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
