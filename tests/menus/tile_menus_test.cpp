/*
 * Checks the three tile menus (category, letters, numbers) by touching their pictures and reading
 * what the game recorded. Tile cases follow a touch from finger down, where the activity is stored
 * and the click played, to the screen it opens, by a fade or a cut. Menu cases cover what the
 * three screens share: the back key, the link to more games and the scale of the pictures. The
 * music cases look at the order of trace lines when a category tile changes the track. Tests that
 * count trace lines after a tap clear the trace first, so that building the menu is not counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "menus/abc_level_screen.h"
#include "menus/main_level_screen.h"
#include "menus/number_level_screen.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

// The tile is found by its picture, and opens is the screen name expected once the change is over.
// The fades flag says whether a transition must be running right after the finger lifts or the new
// screen must already be there.
struct TileCase {
    const char* name;
    SceneFactory menu;
    const char* picture;
    const char* opens;
    bool fades;
    int whichGameAfter;  // 0: as it was before the tap
};

class MenuTile : public ::testing::TestWithParam<TileCase> {
  protected:
    GameHarness game;
};

// whichGame starts at 3 so that a tile that leaves it alone is told from one that stores 1.
TEST_P(MenuTile, LeadsToItsScreenAndStoresItsActivity) {
    const TileCase& c = GetParam();
    whichGame = kNumberTracing;
    game.run(c.menu());
    engine::Sprite* tile = game.spriteWithTexture(c.picture);
    ASSERT_NE(tile, nullptr);
    // Building the menu has written its own analytics line; without this the count of one at the
    // end would be two.
    game.trace().clear();

    const engine::Vec2 centre = game.windowPixelOf(*tile);
    // Down and up are sent separately because the tile acts on the finger landing: the stored
    // activity, the pulse and the click are all checked before it lifts.
    game.touchDown(centre.x, centre.y);
    // A 0 in the row means the starting value must survive: the Abc tile leaves kNumberTracing in
    // place, while LetterMatching must replace it with kMatchingLetters.
    EXPECT_EQ(whichGame, c.whichGameAfter ? c.whichGameAfter : kNumberTracing);
    EXPECT_EQ(tile->getNumberOfRunningActions(), 1u);  // its pulse
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "btn_click.mp3"}}), 1u);
    game.touchUp(centre.x, centre.y);  // the menu is gone after this frame when it cuts
    EXPECT_EQ(director().isInTransition(), c.fades);
    // A fade needs a second to finish; after a cut no more time is needed.
    game.advance(c.fades ? 1.0 : 0.0);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(game.screenName(), c.opens);
    // One analytics line means one screen was built by the tap.
    EXPECT_EQ(game.trace().count("analytics"), 1u);
}

// whichGame after the tap: the tracing screens store their own code when the tap builds them.
INSTANTIATE_TEST_SUITE_P(
    Tiles, MenuTile,
    ::testing::Values(
        TileCase{"Abc", &MainLevelScreen::createScene, "learn_ABC.png", "AbcLevelScreen", true, 0},
        TileCase{"Numbers", &MainLevelScreen::createScene, "learn_123.png", "NumberLevelScreen", true, 0},
        TileCase{"Home", &MainLevelScreen::createScene, "btn_home.png", "MainScreen", true, 0},
        TileCase{"CapitalTracing", &AbcLevelScreen::createScene, "ABC_Tracing2.png", "AbcdCapital", true,
                 kCapitalTracing},
        TileCase{"SmallTracing", &AbcLevelScreen::createScene, "abc_tracing3.png", "AbcdSmall", true,
                 kSmallTracing},
        TileCase{"LetterMatching", &AbcLevelScreen::createScene, "abc_matching1.png", "MatchingView", true,
                 kMatchingLetters},
        TileCase{"LetterSequence", &AbcLevelScreen::createScene, "abc_sequence.png", "SequenceGame", true,
                 kSequenceLetters},
        TileCase{"AbcBack", &AbcLevelScreen::createScene, "btn_back.png", "MainLevelScreen", true, 0},
        TileCase{"NumberTracing", &NumberLevelScreen::createScene, "123_Tracing.png", "numberTraceing", false,
                 kNumberTracing},
        TileCase{"NumberMatching", &NumberLevelScreen::createScene, "123_matching.png", "MatchingView", true,
                 kMatchingNumbers},
        TileCase{"NumberSequence", &NumberLevelScreen::createScene, "123_sequence.png", "SequenceGame", true,
                 kSequenceNumbers},
        TileCase{"NumberBack", &NumberLevelScreen::createScene, "btn_back.png", "MainLevelScreen", true, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The screen field serves twice, as the running screen's name and as the name in its analytics
// event; backTo is the menu one level up.
struct MenuCase {
    const char* name;
    SceneFactory menu;
    const char* screen;
    const char* backTo;
};

class TileMenuScreen : public ::testing::TestWithParam<MenuCase> {
  protected:
    GameHarness game;
};

TEST_P(TileMenuScreen, BackKeyClosesTheSettingsPanelFirstThenGoesUpWithoutAFade) {
    const MenuCase& c = GetParam();
    game.run(c.menu());
    EXPECT_EQ(game.screenName(), c.screen);
    EXPECT_EQ(game.trace().values("analytics", "name"), std::vector<std::string>{c.screen});
    // An empty node under the panel's tag and z-order is enough here, because the test only asks
    // that the back key removes it.
    game.screen()->addChild(engine::Node::create(), kPopupZOrder, kSettingsPanelTag);
    game.pressBack();
    EXPECT_EQ(game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
    // The first press is used up by the panel, so the menu must still be running.
    EXPECT_EQ(game.screenName(), c.screen);
    game.pressBack();
    // The change of screen takes effect with the next frame, so one is stepped before the name is
    // read.
    game.stepFrames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(game.screenName(), c.backTo);
}

TEST_P(TileMenuScreen, MoreGamesOpensTheMakersPageAndStays) {
    const MenuCase& c = GetParam();
    game.run(c.menu());
    engine::Sprite* moreGames = game.spriteWithTexture("btn_more_games.png");
    ASSERT_NE(moreGames, nullptr);
    EXPECT_EQ(moreGames->getLocalZOrder(), 100);
    game.tapNode(*moreGames);
    EXPECT_EQ(game.trace().count("url"), 1u);
    EXPECT_EQ(moreGames->getNumberOfRunningActions(), 1u);
    // A second is as long as a fade takes, so a screen change started by the tap would have shown
    // by now.
    game.advance(1.0);
    EXPECT_EQ(game.screenName(), c.screen);
}

// Every picture keeps its shape at design scale, the background too: on a wide window it does
// not reach the sides.
TEST_P(TileMenuScreen, EveryPictureIsAtDesignScale) {
    // A harness with a wide window is used here in place of the fixture's own.
    GameHarness wide(1920, 1080);
    wide.run(GetParam().menu());
    // The height sets the scale: 1080 / 768 = 1.40625. Fitting the width instead would give 1920 /
    // 1024 = 1.875. At the smaller scale a design 1024 wide covers 1440 of the 1920 pixels,
    // leaving 240 free on each side.
    const float s = 1080.0f / 768.0f;
    const std::vector<engine::Node*> sprites = wide.findByType("Sprite");
    // With no sprites the loop below would pass without checking anything.
    ASSERT_FALSE(sprites.empty());
    for (const engine::Node* sprite : sprites) {
        EXPECT_FLOAT_EQ(sprite->getScaleX(), s);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), s);
    }
    // Half of 1920 x 1080, so the uncovered strips are equal on both sides.
    EXPECT_EQ(wide.spriteWithTexture("bg_level.png")->getPosition(), engine::Vec2(960, 540));
}

INSTANTIATE_TEST_SUITE_P(
    Menus, TileMenuScreen,
    ::testing::Values(MenuCase{"Category", &MainLevelScreen::createScene, "MainLevelScreen", "MainScreen"},
                      MenuCase{"Abc", &AbcLevelScreen::createScene, "AbcLevelScreen", "MainLevelScreen"},
                      MenuCase{"Numbers", &NumberLevelScreen::createScene, "NumberLevelScreen",
                               "MainLevelScreen"}),
    [](const auto& test) { return std::string(test.param.name); });

// The tile's picture and the track that must be playing after it is tapped.
struct MusicCase {
    const char* picture;
    const char* track;
};

class CategoryMusic : public ::testing::TestWithParam<MusicCase> {
  protected:
    GameHarness game;
};

// The track is switched before the click, and only the volume says whether it is heard.
TEST_P(CategoryMusic, TileSwitchesToItsTrackAtTheVolumeThatIsSet) {
    engine::AudioEngine& audio = engine::audioEngine();
    // Something must already be playing for the tap to have a track to stop. For the letters tile
    // it is the very track it asks for, and the stop and play are expected all the same.
    audio.playBackgroundMusic("alphabet_bg.mp3");
    // Silence is set beforehand to show that switching tracks neither skips the play nor puts the
    // volume back up.
    audio.setBackgroundMusicVolume(0.0f);
    game.runScreen<MainLevelScreen>();
    game.trace().clear();

    game.tapNode(*game.spriteWithTexture(GetParam().picture));
    const std::vector<TraceLine>& lines = game.trace().lines();
    // Guards the three indexed reads below. It is a minimum, as the tap also builds a screen,
    // which writes lines of its own.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].kind, "music");
    EXPECT_EQ(lines[0].field("op"), "stop");
    EXPECT_EQ(lines[1].kind, "music");
    EXPECT_EQ(lines[1].field("op"), "play");
    EXPECT_EQ(lines[1].field("file"), GetParam().track);
    EXPECT_EQ(lines[2].kind, "effect");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    // The track is started once in all, so the screen that opens does not start it again.
    EXPECT_EQ(game.trace().count("music", {{"op", "play"}}), 1u);
}

INSTANTIATE_TEST_SUITE_P(Tracks, CategoryMusic,
                         ::testing::Values(MusicCase{"learn_ABC.png", "alphabet_bg.mp3"},
                                           MusicCase{"learn_123.png", "number_bg.mp3"}));

}  // namespace

}  // namespace game
