/*
 * Runs the main menu in the test harness and checks its first-run notice, drop-down, switches,
 * platform buttons and exit prompt. The stored first-run key steers most of it: on a fresh store
 * the notice appears and blocks the menu, so tests of the menu itself first write 0 to the key.
 * Results are read from the scene tree, the globals isSound and isMusic, the audio engine, and a
 * trace of effects, store writes and opened pages. Running actions on a sprite tell whether a tap
 * reached it.
 */
#include "menus/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "app/popup_tags.h"
#include "bridge/build_settings.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/parse/markup.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "engine/text/rich_text.h"
#include "engine/ui/menu.h"
#include "menus/privacy_notice.h"
#include "tests/support/game_harness.h"
#include "tests/support/refusing_vfs.h"
#include "toolkit/feedback.h"

namespace game {

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

class MainMenu : public ::testing::Test {
  protected:
    GameHarness game;

    // The menu on a store where the parents accepted the notice long ago.
    MainScreen* runAccepted() {
        // Written before the screen is created, or the notice would come up at 0.3 s and swallow
        // the test's taps.
        writeKeyAsInt(kFirstRunKey, 0);
        MainScreen* menu = game.runScreen<MainScreen>();
        // Building the menu logs a music stop and an analytics line of its own; clearing them lets
        // a test count only what it caused.
        game.trace().clear();
        return menu;
    }

    // Uses EXPECT because ASSERT works only in functions returning void. A missing picture is
    // reported and null is returned.
    engine::Sprite* button(const char* picture) const {
        engine::Sprite* sprite = game.spriteWithTexture(picture);
        EXPECT_NE(sprite, nullptr) << picture;
        return sprite;
    }

    // Null both when no child has the tag and when the child is not a PopupAlert.
    PopupAlert* notice() const {
        return dynamic_cast<PopupAlert*>(game.screen()->getChildByTag(kFirstRunNoticeTag));
    }

    void tapOk() {
        PopupAlert* popup = notice();
        // This leaves only the helper; the calling test goes on.
        ASSERT_NE(popup, nullptr);
        // The notice has a single menu item, so the first one is OK.
        game.tapNode(*popup->GetMenu()->getItems().front());
    }
};

TEST_F(MainMenu, NoticeComesAtPointThreeSecondsAndTheMenuIgnoresTouchesUntilOk) {
    game.runScreen<MainScreen>();
    // Seventeen frames are one too few and the eighteenth brings the notice: at sixty frames a
    // second, 18 / 60 = 0.3 s.
    game.stepFrames(17);
    EXPECT_EQ(notice(), nullptr);
    game.stepFrames(1);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->GetMenu()->getItems().size(), 1u);

    // (The notice's link lies over the middle of the play button; its lower edge is clear.)
    engine::Sprite* play = button("btn_play.png");
    // Ten units above the lower edge of the play button, turned into a window pixel because tap()
    // works in pixels.
    const engine::Vec2 belowLink =
        game.windowPixel({play->getPositionX(), play->getBoundingBox().getMinY() + 10});
    game.tap(belowLink.x, belowLink.y);
    game.tapNode(*button("btn_settings.png"));
    // The play button has one action running even at rest; a tap that got through would make it
    // two. The settings button rests at none.
    EXPECT_EQ(play->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(button("btn_settings.png")->getNumberOfRunningActions(), 0u);
    // Long enough for a scene change or a closing drop-down to show, had either tap been taken.
    game.advance(1.5);
    EXPECT_EQ(game.screenName(), "MainScreen");
    // The settings button's tag holds the state of the drop-down, which starts open.
    EXPECT_EQ(button("btn_settings.png")->getTag(), MainScreen::kDropDownOpen);
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "btn_click.mp3"}}), 0u);

    tapOk();
    EXPECT_EQ(notice(), nullptr);
    const std::vector<TraceLine> writes = game.trace().find("store", {{"op", "set"}, {"key", "first_run"}});
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.front().field("value"), "0");  // the integer, not the bool false
    EXPECT_EQ(game.trace().count("store", {{"op", "flush"}}), 1u);

    // The same button that ignored the touch now works, so it was the notice that held it back.
    game.tapNode(*button("btn_play.png"));
    game.advance(1.0);
    EXPECT_EQ(game.screenName(), "MainLevelScreen");
}

// The notice is built in the frames before it is due: it looks, pixel for pixel, as one built
// and shown at once.
TEST(MainMenuNotice, BuiltAheadItLooksAsOneBuiltWhenShown) {
    // Each call makes and destroys its own harness, so the two runs never overlap. Both stop at
    // 0.5 s, past the 0.3 s when the notice is due, which puts any animation at the same point in
    // both pictures.
    const auto frameAtHalfASecond = [](bool builtAtOnce) {
        GameHarness game;
        MainScreen* menu = game.runScreen<MainScreen>();
        if (builtAtOnce) menu->CheckDisclosure();
        game.advance(0.5);
        EXPECT_NE(game.screen()->getChildByTag(kFirstRunNoticeTag), nullptr);
        // Draws explicitly so that the capture holds the state reached at 0.5 s.
        director().drawFrame();
        return director().getRenderer().captureFrame();
    };
    const engine::Image ahead = frameAtHalfASecond(false);
    EXPECT_TRUE(ahead.rgba == frameAtHalfASecond(true).rgba);
    // Two empty captures would also be equal, so the comparison counts only with pixels in it.
    EXPECT_FALSE(ahead.rgba.empty());
}

TEST_F(MainMenu, AcceptedNoticeIsNotShownAgainAfterARelaunch) {
    game.runScreen<MainScreen>();
    game.advance(0.5);
    tapOk();
    // Stands for the relaunch: the next screen has to find the answer in what was stored.
    game.reopenStore();
    game.runScreen<MainScreen>();
    game.advance(2.0);
    EXPECT_EQ(notice(), nullptr);
    // The key is stored as the integer 0 and reads back as false.
    EXPECT_FALSE(readKey(kFirstRunKey));
}

// On a store the game may not write (a read-only folder), the accepted notice stays accepted for
// the rest of the run, through a trip to the category menu and back, and the trace says the write
// failed.
TEST_F(MainMenu, NoticeAcceptedOnAReadOnlyStoreStaysAcceptedForTheRun) {
    {
        // Lives only inside this block, so the reopenStore() after it no longer meets the refusal.
        // Within the block the refusal is set before the store is reopened, so this store is under
        // it from the start.
        RefusingVfs vfs;
        vfs.refuse(RefusingVfs::Refusal::ReadOnly);
        game.reopenStore();
        game.runScreen<MainScreen>();
        game.advance(0.5);
        tapOk();
        // One flush is tried and fails; the next line makes sure none succeeded.
        EXPECT_EQ(game.trace().count("store", {{"op", "flush"}, {"written", "false"}}), 1u);
        EXPECT_EQ(game.trace().count("store", {{"op", "flush"}, {"written", "true"}}), 0u);

        game.tapNode(*button("btn_play.png"));
        game.advance(1.5);
        ASSERT_EQ(game.screenName(), "MainLevelScreen");
        // Going back builds the main menu again, which must take the accepted answer from memory,
        // as it never reached the disk.
        game.pressBack();
        // Covers the scene change and the 0.3 s after which a notice would come up.
        game.advance(2.0);
        ASSERT_EQ(game.screenName(), "MainScreen");
        EXPECT_EQ(notice(), nullptr);
    }
    // The read-only store (and its last failed write) goes with this test.
    game.reopenStore();
}

TEST_F(MainMenu, NoticeTextLinksToThePrivacyPageWithAClick) {
    game.runScreen<MainScreen>();
    game.advance(0.5);
    ASSERT_NE(notice(), nullptr);
    const std::vector<engine::Node*> texts = game.findByType("RichText");
    ASSERT_EQ(texts.size(), 1u);
    auto* text = static_cast<engine::RichText*>(texts.front());
    EXPECT_EQ(text->getParent(), notice());
    EXPECT_EQ(text->getPosition(), notice()->GetBoard()->getPosition());
    // Searching backwards from position 0 can match only there, so this is a "starts with" test.
    EXPECT_EQ(text->getDisplayedText().rfind("Welcome Parents!\n", 0), 0u);
    ASSERT_EQ(text->getLinkAreas().size(), 1u);
    const engine::RichText::LinkArea& link = text->getLinkAreas().front();
    EXPECT_EQ(link.url, kPrivacyUrl);
    // Keeps the text at least 200 units narrower than the board, 100 on each side when centred.
    EXPECT_LE(text->getContentSize().width, notice()->GetBoard()->getContentSize().width - 200);

    // The link's rectangle is in the text's own coordinates, so its middle goes to world space
    // first and then to a window pixel.
    const engine::Vec2 pixel =
        game.windowPixel(text->convertToWorldSpace({link.rect.getMidX(), link.rect.getMidY()}));
    game.trace().clear();
    game.tap(pixel.x, pixel.y);
    EXPECT_EQ(game.trace().values("url", "url"), std::vector<std::string>{std::string(kPrivacyUrl)});
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "btn_click.mp3"}}), 1u);
    // Following the link is not an answer to the notice, so it must still be there.
    EXPECT_NE(notice(), nullptr);
}

TEST(PrivacyNotice, AnAddressWithQueryAndQuotesStaysOneWholeLink) {
    // In markup an ampersand starts an entity and a quote can end an attribute value, so an
    // address put in as it stands could be cut short or refused by the parser.
    const std::string url = "https://example.org/privacy-policy/?lang=en&v='2'";
    const engine::MarkupParse parsed = engine::parseMarkup(privacyNoticeMarkup(url));
    EXPECT_EQ(parsed.error, "");
    std::vector<std::string> links;
    for (const engine::MarkupElement& element : parsed.elements) {
        // The parsed elements are variants; only text that carries a link address is kept.
        if (const auto* text = std::get_if<engine::MarkupText>(&element); text && !text->style.href.empty()) {
            links.push_back(text->style.href + " -> " + text->text);
        }
    }
    // Exactly one entry: a link broken into several runs of text would give more and fail.
    EXPECT_EQ(links, std::vector<std::string>{url + " -> Privacy Policy"});
}

TEST_F(MainMenu, CancellingTheNoticeEndsTheGameAndOtherAlertsChangeNothing) {
    MainScreen* menu = game.runScreen<MainScreen>();
    game.advance(0.5);
    // An alert that is not the notice, owned by this test and never shown. The handlers must tell
    // the two apart and ignore this one.
    std::unique_ptr<PopupAlert> other =
        PopupAlert::create("", 7, menu, kAlertCancelAndOk, engine::TextHAlignment::Center);
    menu->onAlertOk(other.get());
    menu->onAlertCancel(other.get());
    EXPECT_EQ(game.trace().count("store", {{"op", "set"}}), 0u);
    EXPECT_FALSE(director().isEndRequested());

    // Called directly because the notice has only an OK item and so nothing to tap for cancelling.
    menu->onAlertCancel(notice());
    EXPECT_TRUE(director().isEndRequested());
    // Refusing leaves the key as it was, so the notice is due again at the next start.
    EXPECT_TRUE(readKey(kFirstRunKey));
}

TEST_F(MainMenu, PlayIgnoresTapsWhileItsTapPulseRuns) {
    runAccepted();
    engine::Sprite* play = button("btn_play.png");
    EXPECT_EQ(play->getNumberOfRunningActions(), 1u);
    // Started by hand so that the button is in its pulse without having been tapped. The count
    // goes from 1, its resting action, to 2.
    ScaleInOutEffectOnce(play);
    ASSERT_EQ(play->getNumberOfRunningActions(), 2u);
    game.tapNode(*play);
    // Time enough for a scene change to begin if the tap had been taken.
    game.advance(0.4);
    EXPECT_EQ(game.screenName(), "MainScreen");
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}}), 0u);

    game.advance(0.2);  // the pulse is over
    game.tapNode(*play);
    EXPECT_TRUE(director().isInTransition());
    game.advance(1.0);
    EXPECT_EQ(game.screenName(), "MainLevelScreen");
}

// On a window whose design scale is not 1, so that the moves are seen to scale.
TEST(MainMenuDropDown, ClosedDropDownTucksItsButtonsAwayAndIgnoresThem) {
    GameHarness game(1280, 800);
    writeKeyAsInt(kFirstRunKey, 0);
    game.runScreen<MainScreen>();
    // The layout scales by height: 800 / 768 is about 1.042, so the music button rests at 583 *
    // 1.042, about 607.3, and is tucked away at about 727.6.
    const float s = 800.0f / 768.0f;
    struct Tucked {
        const char* picture;
        float restY, tuckedY;  // design
    };
    // At rest the buttons stand 116 design units apart; tucked away they lie almost on one spot,
    // half a unit apart.
    const Tucked buttons[] = {{"btn_music_on.png", 583, 698.5f},
                              {"btn_sound_on.png", 467, 698},
                              {"btn_share.png", 351, 697.5f},
                              {"btn_rate.png", 235, 697}};
    engine::Sprite* settings = game.spriteWithTexture("btn_settings.png");
    ASSERT_NE(settings, nullptr);

    game.tapNode(*settings);
    // If this second tap counted, it would toggle the drop-down back open and the next check would
    // fail.
    game.tapNode(*settings);  // during its own pulse: ignored
    // The tag changes with the tap itself, before the buttons have finished moving.
    EXPECT_EQ(settings->getTag(), MainScreen::kDropDownClosed);
    game.advance(0.8);
    for (const Tucked& b : buttons) {
        engine::Sprite* sprite = game.spriteWithTexture(b.picture);
        ASSERT_NE(sprite, nullptr) << b.picture;
        EXPECT_NEAR(sprite->getPositionY(), b.tuckedY * s, 1e-3) << b.picture;
    }

    // Under the settings button the four buttons do not react; only the drop-down opens.
    game.trace().clear();
    // All four buttons now lie under this point, so the tap could reach any of them; the flags and
    // counts below show that none answered.
    game.tapNode(*settings);
    EXPECT_EQ(settings->getTag(), MainScreen::kDropDownOpen);
    EXPECT_TRUE(isSound);
    EXPECT_TRUE(isMusic);
    EXPECT_EQ(game.trace().count("share"), 0u);
    EXPECT_EQ(game.trace().count("url"), 0u);
    // The single click belongs to the settings button.
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}}), 1u);

    game.advance(0.8);
    for (const Tucked& b : buttons) {
        EXPECT_NEAR(game.spriteWithTexture(b.picture)->getPositionY(), b.restY * s, 1e-3) << b.picture;
    }
}

// Describes one switch so that music and sound run through the same test. The flag is a pointer to
// the global, and volume is a plain function pointer, so the lambdas in the table may not capture
// anything.
struct SwitchCase {
    const char* name;
    const char* onPicture;
    const char* offPicture;
    bool* flag;
    float (*volume)();
    float onVolume;
};

class MainMenuSwitch : public MainMenu, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MainMenuSwitch, TogglesTheFlagThePictureAndTheVolumeOnly) {
    const SwitchCase& c = GetParam();
    runAccepted();
    // The pointer stays good through both taps because the switch changes the texture of one
    // sprite and does not replace it.
    engine::Sprite* sprite = button(c.onPicture);
    game.tapNode(*sprite);
    EXPECT_FALSE(*c.flag);
    EXPECT_EQ(sprite->getTextureFileName(), c.offPicture);
    EXPECT_EQ(c.volume(), 0.0f);
    // Puts half a second between the taps, since play and settings are seen to ignore a tap that
    // falls within their own pulse.
    game.advance(0.5);
    game.tapNode(*sprite);
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ(sprite->getTextureFileName(), c.onPicture);
    EXPECT_EQ(c.volume(), c.onVolume);
    // Off is a volume, not a stop; nothing is stored.
    EXPECT_EQ(game.trace().count("music", {{"op", "stop"}}), 0u);
    EXPECT_TRUE(engine::audioEngine().isBackgroundMusicPlaying());
    EXPECT_EQ(game.trace().count("store", {{"op", "set"}}), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, MainMenuSwitch,
    ::testing::Values(SwitchCase{"Music", "btn_music_on.png", "btn_music_off.png", &isMusic,
                                 [] { return engine::audioEngine().getBackgroundMusicVolume(); }, 0.1f},
                      SwitchCase{"Sound", "btn_sound_on.png", "btn_sound_off.png", &isSound,
                                 [] { return engine::audioEngine().getEffectsVolume(); }, 1.0f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MainMenu, ConstructionRestartsTheMenuMusicAndShowsTheSwitchesAsTheyAre) {
    // Set before the screen is built, because the pictures and the volume are taken from the flags
    // at construction.
    isMusic = false;
    isSound = false;
    game.runScreen<MainScreen>();
    // The lines logged during construction are what is tested, so the screen is run without
    // runAccepted(), which would clear them.
    const std::vector<TraceLine> music = game.trace().find("music");
    ASSERT_GE(music.size(), 3u);
    // The order counts: the old track is stopped before the menu's own starts. It starts even with
    // the music off and is held at volume 0.
    EXPECT_EQ(music[0].field("op"), "stop");
    EXPECT_EQ(music[1].field("op"), "play");
    EXPECT_EQ(music[1].field("file"), "main_bg.mp3");
    EXPECT_EQ(engine::audioEngine().getBackgroundMusicVolume(), 0.0f);
    EXPECT_NE(game.spriteWithTexture("btn_music_off.png"), nullptr);
    EXPECT_NE(game.spriteWithTexture("btn_sound_off.png"), nullptr);
    EXPECT_EQ(game.trace().values("analytics", "name"), std::vector<std::string>{"MainScreen"});
}

TEST_F(MainMenu, ShareRateAndMoreGamesReachThePlatform) {
    runAccepted();
    game.tapNode(*button("btn_share.png"));
    EXPECT_EQ(game.trace().count("share"), 1u);
    game.tapNode(*button("btn_rate.png"));
    engine::Sprite* moreGames = button("btn_more_games.png");
    game.tapNode(*moreGames);
    // Rate was tapped before more games, so its page comes first.
    EXPECT_EQ(game.trace().values("url", "url"),
              (std::vector<std::string>{std::string(kStoreUrl), std::string(kDeveloperUrl)}));
    // The more-games button clicks without a pulse; the rate button likewise.
    EXPECT_EQ(moreGames->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(button("btn_rate.png")->getNumberOfRunningActions(), 0u);
    // Read before any advance(), so a pulse begun by a tap is still counted.
    EXPECT_EQ(button("btn_share.png")->getNumberOfRunningActions(), 1u);
    // One click for each of the three taps, with or without a pulse.
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "btn_click.mp3"}}), 3u);
    EXPECT_EQ(game.screenName(), "MainScreen");
}

TEST_F(MainMenu, SecondBackKeyWithinThreeSecondsEndsTheGame) {
    runAccepted();
    game.pressBack();
    const auto* prompt = dynamic_cast<engine::Label*>(game.screen()->getChildByTag(kExitPromptTag));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getString(), "Press Back key again to Exit.");
    EXPECT_EQ(prompt->getPosition(), engine::Vec2(512, 100));
    EXPECT_EQ(prompt->getOutlineSize(), 3.0f);
    // Just inside the three seconds. The first press must not have ended the game by itself.
    game.advance(2.9);
    EXPECT_FALSE(director().isEndRequested());
    game.pressBack();
    EXPECT_TRUE(director().isEndRequested());
}

// The prompt grows and shrinks with the window as the menu does, and keeps clear of both sides
// of every window, a narrow portrait one too.
TEST(ExitPrompt, FitsTheWindowWithAMarginAtEverySize) {
    struct Seen {
        engine::Size window;
        engine::Rect box;
    };
    std::vector<Seen> seen;
    // The first window is 4:3 and serves as the yardstick after the loop. Wide ones follow, then
    // two portrait ones, where the width is scarce.
    for (const engine::Size window :
         {engine::Size(1024, 768), engine::Size(800, 480), engine::Size(1920, 1080), engine::Size(2400, 1080),
          engine::Size(3440, 1440), engine::Size(768, 1024), engine::Size(480, 800)}) {
        // A fresh harness for every size, gone at the end of the pass; only the measured box is
        // kept.
        GameHarness game(static_cast<int>(window.width), static_cast<int>(window.height));
        writeKeyAsInt(kFirstRunKey, 0);
        game.runScreen<MainScreen>();
        game.pressBack();
        const engine::Node* prompt = game.screen()->getChildByTag(kExitPromptTag);
        ASSERT_NE(prompt, nullptr);
        const engine::Rect box = prompt->getBoundingBox();
        // Four percent of the width on each side: 19.2 pixels at 480 wide, about 41 at 1024.
        const float margin = window.width * 0.04f;
        EXPECT_GE(box.getMinX(), margin) << window.width << "x" << window.height;
        EXPECT_LE(box.getMaxX(), window.width - margin) << window.width << "x" << window.height;
        EXPECT_GT(box.getMinY(), 0.0f) << window.width << "x" << window.height;
        EXPECT_LT(box.getMaxY(), window.height / 2) << window.width << "x" << window.height;
        seen.push_back({window, box});
    }
    // On landscape windows the same share of the height as on 4:3.
    const float share = seen.front().box.size.height / seen.front().window.height;
    for (const Seen& s : seen) {
        // Portrait windows are left out because there the prompt may have to shrink to fit the
        // width. The tolerance is one percent of the window height, 4.8 pixels at 480.
        if (s.window.width > s.window.height) {
            EXPECT_NEAR(s.box.size.height / s.window.height, share, 0.01f)
                << s.window.width << "x" << s.window.height;
        }
    }
}

TEST_F(MainMenu, ExitMessageGoesAfterThreeSecondsAndTheNextBackKeyShowsItAgain) {
    runAccepted();
    game.pressBack();
    // The other side of the limit: at 2.9 s a second press still ends the game, at 3.0 s the
    // message is gone.
    game.advance(3.0);
    EXPECT_EQ(game.screen()->getChildByTag(kExitPromptTag), nullptr);
    // With the message gone this counts as a first press again, so it shows the prompt and does
    // not end the game.
    game.pressBack();
    EXPECT_NE(game.screen()->getChildByTag(kExitPromptTag), nullptr);
    EXPECT_FALSE(director().isEndRequested());

    // Other keys do nothing, not even with the message showing.
    director().getInputQueue().pushKey(engine::KeyCode::Menu, false);
    // Pushing a key only queues it; a frame must run before the screen can see it. The prompt is
    // showing, so a back key here would have ended the game.
    game.stepFrames(1);
    EXPECT_FALSE(director().isEndRequested());
}

}  // namespace

}  // namespace game
