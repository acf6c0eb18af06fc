#include "app/game_application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_entry.h"
#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "app/progress_store.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/files/resource_files.h"
#include "tests/engine/services/store_fixture.h"
#include "tests/support/game_harness.h"
#include "tests/support/trace_log.h"

namespace game {

namespace {

class Launch : public ::testing::Test {
  protected:
    GameHarness game;
    GameApplication application;

    void launch() {
        application.initContextAttributes();
        ASSERT_TRUE(application.launch());
        engine::Director::getInstance().step(0.0f);
    }
};

TEST_F(Launch, SetsUpTheLoopMusicAndSplash) {
    launch();
    const engine::Director& director = engine::Director::getInstance();
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_FLOAT_EQ(static_cast<float>(director.getAnimationInterval()), 1.0f / 60.0f);
    EXPECT_EQ(engine::Application::getContextAttributes(),
              (engine::ContextAttributes{
                  .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .samples = 0}));
    EXPECT_EQ(game.screenName(), "SplashScreen");
    EXPECT_EQ(game.trace().count("music", {{"op", "play"}, {"file", "main_bg.mp3"}}), 1u);
    EXPECT_FLOAT_EQ(engine::audioEngine().getBackgroundMusicVolume(), 0.1f);
    EXPECT_TRUE(engine::audioEngine().isBackgroundMusicPlaying()) << "main_bg.mp3 is found in res";
}

TEST_F(Launch, FirstLaunchReportsNewUserOnceAndNeverAgain) {
    launch();
    EXPECT_EQ(game.trace().count("analytics", {{"name", "newuser"}}), 1u);
    EXPECT_TRUE(readKey(kGameInstalledOnceKey));

    game.reopenStore();
    launch();
    EXPECT_EQ(game.trace().count("analytics", {{"name", "newuser"}}), 1u);
}

TEST_F(Launch, MusicSwitchedOffInOneRunIsOnAgainAtTheNextLaunch) {
    launch();
    const std::filesystem::path keptStore =
        game.storeFile().parent_path().parent_path() / "launch-kept-store.db";
    {
        // The first run: the child switches the music off, then the game is closed.
        isMusic = false;
        engine::audioEngine().setBackgroundMusicVolume(musicVolumeFor(isMusic));
        game.reopenStore();
        std::filesystem::copy_file(game.storeFile(), keptStore,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    GameHarness::resetSharedState();
    game.useStore(keptStore);
    launch();
    EXPECT_FLOAT_EQ(engine::audioEngine().getBackgroundMusicVolume(), 0.1f);
    EXPECT_EQ(game.trace().count("analytics", {{"name", "newuser"}}), 1u);
    std::filesystem::remove(keptStore);
}

TEST_F(Launch, BackgroundStopsTheFrameLoopAndForegroundStartsIt) {
    launch();
    application.toBackground();
    game.advance(5.0);
    EXPECT_EQ(game.screenName(), "SplashScreen") << "the splash timer does not advance in the background";
    application.toForeground();
    game.advance(3.1);
    EXPECT_EQ(game.screenName(), "MainScreen");
}

// The system may end a game in the background without a word: what the child did is on disk.
TEST_F(Launch, BackgroundLeavesTheProgressWritten) {
    launch();
    sharedProgress().recordGlyph(tracing::GlyphSet::capital, 1, 0);
    application.toBackground();
    EXPECT_EQ(store_files::query(game.storeFile(), "SELECT count FROM progress WHERE item = 'capital A'"),
              "1\n");
    application.toForeground();
}

// The start hook's application: one in the process, however often the game starts.
TEST(StartHookApplication, IsMadeOnceAndEveryStartSaysSoUnderMain) {
    TraceLog trace;
    engine::Application& first = startGameApplication();
    engine::Application& second = startGameApplication();
    EXPECT_EQ(&first, &second);
    EXPECT_NE(dynamic_cast<GameApplication*>(&first), nullptr);
    EXPECT_EQ(trace.count("log", {{"tag", "main"}}), 2u);
}

TEST(StartHookApplication, TheEndOfALaunchLeavesNothingForTheNext) {
    whichGame = kMatchingNumbers;
    whichNumber = 7;
    isMusic = false;
    engine::resourceFiles().addSearchPath("res");
    endGameLaunch();
    EXPECT_EQ(whichGame, kCapitalTracing);
    EXPECT_EQ(whichNumber, 1);
    EXPECT_TRUE(isMusic);
    EXPECT_TRUE(engine::resourceFiles().searchPath().empty());
}

}  // namespace

}  // namespace game
