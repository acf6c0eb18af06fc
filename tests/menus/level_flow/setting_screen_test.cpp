/*
 * Opens the settings panel on a bare screen and presses its buttons one by one. The switches live
 * in the globals isSound and isMusic and act on the audio engine's volumes; the panel shows them
 * by swapping pictures, so a switch has to be looked up by the name of the picture it has at that
 * moment. The level button picks its target from whichGame. Tests set these globals before opening
 * the panel.
 */
#include "menus/setting_screen.h"

#include <gtest/gtest.h>

#include "app/build_settings.h"
#include "app/game_state.h"
#include "app/popup_tags.h"
#include "engine/audio/audio_engine.h"
#include "tests/menus/level_flow/popup_host.h"

namespace game {

namespace {

class SettingsPanel : public ::testing::Test {
  protected:
    GameHarness game{256, 192};
    PopupHost host{game};

    // Runs one frame after opening, so callers get a panel that has been through a step.
    SettingScreen* open() {
        SettingScreen* panel = SettingScreen::openOn(host.screen());
        game.stepFrames(1);
        return panel;
    }
    // Looks the panel up by tag at each call, so after closing it gives null where a kept pointer
    // would dangle.
    engine::Node* panel() const { return host.screen().getChildByTag(kSettingsPanelTag); }
    // Counts over the whole trace; no test of this fixture clears it.
    std::size_t clicks() { return game.trace().count("effect", {{"op", "play"}, {"file", "btn_click.mp3"}}); }
};

TEST_F(SettingsPanel, OpensOnTheScreenUnderItsTagWithNoAnalytics) {
    SettingScreen* shown = open();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(panel(), shown);
    EXPECT_EQ(shown->getLocalZOrder(), kPopupZOrder);
    EXPECT_EQ(game.trace().count("analytics"), 0u);
    // Both switches are expected under their "on" pictures, as no test code has turned them off
    // here.
    for (const char* button : {"btn_sound_on.png", "btn_music_on.png", "btn_more_games.png", "btn_home.png",
                               "btn_level.png", "btn_rate.png", "btn_close.png"}) {
        EXPECT_NE(host.button(button), nullptr) << button;
    }
}

// Including what the main menu switched before the panel was opened.
TEST_F(SettingsPanel, ShowsTheSwitchesAsTheyStand) {
    isSound = false;
    isMusic = false;
    open();
    EXPECT_NE(host.button("btn_sound_off.png"), nullptr);
    EXPECT_NE(host.button("btn_music_off.png"), nullptr);
    EXPECT_EQ(host.button("btn_sound_on.png"), nullptr);
}

// Switching music off must only silence it. The track runs on, so switching it back needs nothing
// but the volume.
TEST_F(SettingsPanel, MusicOffKeepsTheTrackPlayingAtVolumeZero) {
    engine::AudioEngine& audio = engine::audioEngine();
    // The bare screen starts no music, so the test puts a track on first.
    audio.playBackgroundMusic("alphabet_bg.mp3");
    audio.setBackgroundMusicVolume(musicVolumeFor(isMusic));
    open();

    host.press("btn_music_on.png");
    EXPECT_FALSE(isMusic);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_NE(host.button("btn_music_off.png"), nullptr);
    EXPECT_EQ(game.trace().count("music", {{"op", "stop"}}), 0u);
    // On a machine without an audio device nothing counts as playing, so the expected value
    // follows hasDevice().
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), audio.hasDevice());

    // The same button as before, now found under its "off" picture.
    host.press("btn_music_off.png");
    EXPECT_TRUE(isMusic);
    // Music at "on" is a tenth of full volume, while effects return to 1.0.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.1f);
    EXPECT_NE(host.button("btn_music_on.png"), nullptr);
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(SettingsPanel, SoundOffMutesTheEffects) {
    open();
    host.press("btn_sound_on.png");
    EXPECT_FALSE(isSound);
    EXPECT_EQ(engine::audioEngine().getEffectsVolume(), 0.0f);
    EXPECT_NE(host.button("btn_sound_off.png"), nullptr);
    host.press("btn_sound_off.png");
    EXPECT_TRUE(isSound);
    EXPECT_EQ(engine::audioEngine().getEffectsVolume(), 1.0f);
}

struct LevelCase {
    int code;
    const char* leadsTo;  // the bare screen stays: "Layer"
};

// Reuses the panel fixture and adds the activity code as parameter.
class LevelButton : public SettingsPanel, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelButton, LeadsToTheActivityMenuOfTheGame) {
    whichGame = GetParam().code;
    open();
    host.press("btn_level.png");
    EXPECT_EQ(game.screenName(), GetParam().leadsTo);
    // The click is heard for code 0 as well, where the screen stays.
    EXPECT_EQ(clicks(), 1u);
}

// Codes 1, 5 and 6 lead to the letter menu and 3, 4 and 7 to the number menu. Code 0 is no
// activity and leaves the bare screen in place.
INSTANTIATE_TEST_SUITE_P(Codes, LevelButton,
                         ::testing::Values(LevelCase{1, "AbcLevelScreen"}, LevelCase{3, "NumberLevelScreen"},
                                           LevelCase{4, "NumberLevelScreen"}, LevelCase{5, "AbcLevelScreen"},
                                           LevelCase{6, "AbcLevelScreen"}, LevelCase{7, "NumberLevelScreen"},
                                           LevelCase{0, "Layer"}),
                         [](const auto& test) { return "code_" + std::to_string(test.param.code); });

TEST_F(SettingsPanel, WithAnUnknownCodeTheLevelButtonOnlyAnswersTheTouch) {
    whichGame = 0;
    open();
    host.press("btn_level.png");
    // One running action is the button's answer to the touch; without it, a dead button would look
    // the same as an unknown code.
    EXPECT_EQ(host.button("btn_level.png")->getNumberOfRunningActions(), 1u);
    EXPECT_NE(panel(), nullptr);
}

TEST_F(SettingsPanel, HomeLeadsToTheCategoryMenu) {
    open();
    host.press("btn_home.png");
    EXPECT_EQ(game.screenName(), "MainLevelScreen");
}

TEST_F(SettingsPanel, RateOpensTheStorePageAndMoreGamesTheMakersPage) {
    open();
    host.press("btn_rate.png");
    host.press("btn_more_games.png");
    // The trace keeps the order of the presses, so this also tells which button opened which page.
    EXPECT_EQ(game.trace().values("url", "url"),
              (std::vector<std::string>{std::string(kStoreUrl), std::string(kDeveloperUrl)}));
    EXPECT_NE(panel(), nullptr);
}

TEST_F(SettingsPanel, CloseTakesThePanelAwayAtTheNextStep) {
    open();
    // The tag is looked up only after a further frame, as the panel goes at the next step and not
    // necessarily within the tap.
    game.tapNode(*host.button("btn_close.png"));
    game.stepFrames(1);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(SettingsPanel, ATouchBesideTheButtonsDoesNothing) {
    open();
    game.tap(2.0f, 2.0f);
    game.stepFrames(1);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(clicks(), 0u);
}

}  // namespace

}  // namespace game
