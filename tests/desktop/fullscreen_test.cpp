// Full screen and back: every screen is built at the screen's own size, and a switch in the
// middle of play keeps the child's place or starts the same glyph or board over, with the hit
// test answering for the new size.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "app/game_application.h"
#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "app/popup_tags.h"
#include "app/screen.h"
#include "app/splash_screen.h"
#include "desktop/screen_mode.h"
#include "engine/core/director.h"
#include "engine/random/random.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "menus/abc_level_screen.h"
#include "menus/abc_selection.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "menus/number_level_screen.h"
#include "menus/number_selection.h"
#include "tests/games/game_play.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"
#include "tracing/data/dot_layout.h"
#include "tracing/file_names.h"
#include "tracing/number_traceing.h"

namespace game {

namespace {

struct ScreenSize {
    int width;
    int height;
};

// Landscape phones and tablets from 4:3 to 21:9, a small old screen, and a portrait tablet.
const ScreenSize kScreenSizes[] = {{1024, 768}, {1920, 1080}, {2400, 1080}, {800, 480}, {768, 1024}};

// gtest allows only letters, digits and underscores in these names and wants each one different,
// hence "1024x768" with a plain x.
std::string sizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The window's own size stays 1024 x 768 in both modes. Only the screen's size varies, so a full
// screen start that kept the window's size would show up on each screen of another size.
engine::ViewOptions windowWithScreen(ScreenSize screen, bool fullscreen) {
    engine::ViewOptions view;
    view.width = 1024;
    view.height = 768;
    view.fullscreen = fullscreen;
    view.screenWidth = screen.width;
    view.screenHeight = screen.height;
    return view;
}

struct ScreenCase {
    // Compared with the harness's screenName(), so it must be spelled exactly as the screen
    // reports it, "numberTraceing" included.
    const char* className;
    int activity;  // whichGame before the screen is built; 0 leaves it
    SceneFactory factory;
};

// Screens that serve two activities stand here twice, once for each value of whichGame. The rows
// run in this order in one game, and a row with 0 is built with whatever value whichGame holds by
// then.
const ScreenCase kEveryScreen[] = {
    {"SplashScreen", 0, &SplashScreen::createScene},
    {"MainScreen", 0, &MainScreen::createScene},
    {"MainLevelScreen", 0, &MainLevelScreen::createScene},
    {"AbcLevelScreen", 0, &AbcLevelScreen::createScene},
    {"NumberLevelScreen", 0, &NumberLevelScreen::createScene},
    {"AbcSelection", kCapitalTracing, &AbcSelection::createScene},
    {"AbcSelection", kSmallTracing, &AbcSelection::createScene},
    {"NumberSelection", 0, &NumberSelection::createScene},
    {"AbcdCapital", 0, &AbcdCapital::createScene},
    {"AbcdSmall", 0, &AbcdSmall::createScene},
    {"numberTraceing", 0, &numberTraceing::createScene},
    {"MatchingView", kMatchingLetters, &MatchingView::createScene},
    {"MatchingView", kMatchingNumbers, &MatchingView::createScene},
    {"SequenceGame", kSequenceNumbers, &SequenceGame::createScene},
    {"SequenceGame", kSequenceLetters, &SequenceGame::createScene},
};

class FullscreenStart : public ::testing::TestWithParam<ScreenSize> {};

// Started full screen, the window is the screen, and every screen is laid out on all of it with
// all its content found.
TEST_P(FullscreenStart, BuildsEveryScreenAtTheScreensSize) {
    const ScreenSize screen = GetParam();
    GameHarness game(windowWithScreen(screen, true));
    const engine::Size expected(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // Fatal, since the checks of each screen below compare with this same size.
    ASSERT_EQ(game.windowSize(), expected);
    for (const ScreenCase& c : kEveryScreen) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.activity));
        // Has to be set before the factory runs, as the screen is built for the activity that it
        // names.
        if (c.activity != 0) whichGame = c.activity;
        game.run(c.factory());
        game.stepFrames(1);
        ASSERT_EQ(game.screenName(), c.className);
        EXPECT_EQ(game.screen()->getContentSize(), expected);
    }
    // The trace has gathered the entries of all the screens run above, so this one check after the
    // loop covers every row.
    EXPECT_EQ(game.trace().count("log"), 0u) << "no picture, sound or font is missing";
    engine::Director& director = engine::Director::getInstance();
    director.drawFrame();
    // The last screen of the table is still up. Capturing it checks the size of the picture really
    // drawn, where the loop checked only the layout's size.
    const engine::Image frame = director.getRenderer().captureFrame();
    EXPECT_EQ(frame.width, screen.width);
    EXPECT_EQ(frame.height, screen.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullscreenStart, ::testing::ValuesIn(kScreenSizes), sizeName);

// A 1024 x 768 window on a screen of the parameter's size, switched as F11 does.
class Switch : public ::testing::TestWithParam<ScreenSize> {
  protected:
    // Toggles, so a second call goes back to the window. The mode changes first, then the game
    // takes up the size that came of it, and one frame is stepped. The screen may be a new object
    // afterwards: the tests fetch game.screen() again and compare with values copied beforehand.
    void switchScreen() {
        engine::Director& director = engine::Director::getInstance();
        desktop::switchFullscreen(director);
        desktop::takeUpWindowSize(director, application);
        game.stepFrames(1);
    }
    // Taps the dot where its picture shows it, wherever the layout put the picture (a dot's
    // picture is the glyph's whole frame, the dot drawn at its place in the frame).
    void tapDotPicture(const TracingScreen& screen, int dot) {
        // The dot's place is looked up among the capitals, so this helper only suits a screen that
        // traces capital letters.
        const tracing::GlyphSet set = tracing::GlyphSet::capital;
        const std::string file = numberedFileName(screen.getTracingSet().dotPattern, screen.getGlyph(), dot);
        const engine::Sprite* picture = game.spriteWithTexture(file);
        // A failed ASSERT leaves only this helper. The caller goes on, and its check of the next
        // dot fails as well, since nothing was tapped.
        ASSERT_NE(picture, nullptr) << file;
        const tracing::DesignPoint inFrame = tracing::dotPoint(set, screen.getGlyph(), dot);
        // The point is given in the picture's own frame. The sprite carries it through its present
        // position and scale into the world, and the harness turns that into a window pixel, so no
        // layout figures are repeated here.
        const engine::Vec2 pixel = game.windowPixel(picture->convertToWorldSpace({inFrame.x, inFrame.y}));
        game.tap(pixel.x, pixel.y);
    }
    engine::Size screenSize() const {
        return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }

    // GetParam() can be used here because gtest sets the parameter before it constructs the
    // fixture. The harness is declared first, so it is up before the application is made and goes
    // down after it.
    GameHarness game{windowWithScreen(GetParam(), false)};
    GameApplication application;
};

TEST_P(Switch, InTheMiddleOfATraceKeepsTheTakenDots) {
    whichNumber = 2;
    ASSERT_NE(game.runScreen<AbcdCapital>(), nullptr);
    // Takes dots 1 to 3 of glyph 2, so dot 4 is the next one due after the switch.
    game.tapDots(tracing::GlyphSet::capital, 2, 3);

    switchScreen();
    // The cast gives null if the switch brought up another kind of screen, and the ASSERT then
    // stops the test before the pointer is used.
    auto* traced = dynamic_cast<AbcdCapital*>(game.screen());
    ASSERT_NE(traced, nullptr);
    EXPECT_EQ(game.windowSize(), screenSize());
    EXPECT_EQ(game.screen()->getContentSize(), screenSize());
    EXPECT_EQ(traced->getGlyph(), 2);
    EXPECT_EQ(traced->getNextDot(), 4);
    tapDotPicture(*traced, 4);
    EXPECT_EQ(traced->getNextDot(), 5) << "the next dot is taken where it now lies";

    // Back to the window: the dot taken in full screen must survive this switch too, so the count
    // goes on from 5.
    switchScreen();
    traced = dynamic_cast<AbcdCapital*>(game.screen());
    ASSERT_NE(traced, nullptr);
    EXPECT_EQ(game.windowSize(), engine::Size(1024, 768));
    EXPECT_EQ(traced->getNextDot(), 5);
    tapDotPicture(*traced, 5);
    EXPECT_EQ(traced->getNextDot(), 6);
    // Counted over the opening and both switches, so a switch that reported the screen as opened
    // again would make it 2 or 3.
    EXPECT_EQ(game.trace().count("analytics", {{"name", "AbcdCapital"}}), 1u)
        << "a screen laid out again is no screen opened";
}

TEST_P(Switch, OnAMatchingBoardTheSameBoardStartsOver) {
    const MatchingView* before = openGame<MatchingView>(game, kMatchingLetters);
    ASSERT_NE(before, nullptr);
    // Copies, not references, since the board they come from may be gone after the switch.
    const auto left = before->getLeftValues();
    const auto right = before->getRightValues();
    // A copy of the whole generator, taken once the board is dealt. Comparing two std::mt19937
    // compares their full state, so a single extra draw during the switch would show.
    const std::mt19937 random = engine::randomEngine();

    switchScreen();
    EXPECT_EQ(engine::randomEngine(), random) << "the draws after the switch are those there would have been";
    auto* board = dynamic_cast<MatchingView*>(game.screen());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(game.windowSize(), screenSize());
    EXPECT_EQ(board->getLeftValues(), left);
    EXPECT_EQ(board->getRightValues(), right);

    // Finds where the first left value stands on the right: with left[0] = 5 and right = 3, 5, 1
    // the partner is item 1. The old values serve as they are, having just been found equal to the
    // new board's.
    const auto partner = std::find(right.begin(), right.end(), left[0]) - right.begin();
    const engine::Vec2 from = pixelAt(game, *board->getLeftItems()[0]);
    const engine::Vec2 to = pixelAt(game, *board->getRightItems()[static_cast<std::size_t>(partner)]);
    game.drag(from.x, from.y, to.x, to.y, 0.3);
    EXPECT_EQ(board->getJoinedPairs(), 1) << "a pair is joined where the pictures now lie";
}

TEST_P(Switch, InTheSequenceGameTheSameRunStartsOver) {
    writeKey(kSequenceHintShownKey, true);
    const SequenceGame* before = openGame<SequenceGame>(game, kSequenceLetters);
    ASSERT_NE(before, nullptr);
    const int start = before->getStartValue();
    const int missing = before->getMissingValue();
    const auto options = before->getOptionValues();
    // Shorter than the 4.05 s allowed for the drive below, so the switch comes before that time is
    // up and the run has to start over.
    game.advance(2.0);

    switchScreen();
    auto* run = dynamic_cast<SequenceGame*>(game.screen());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(game.windowSize(), screenSize());
    EXPECT_EQ(run->getStartValue(), start);
    EXPECT_EQ(run->getMissingValue(), missing);
    EXPECT_EQ(run->getOptionValues(), options);

    game.advance(4.05);  // the train drives in again
    const auto option = std::find(options.begin(), options.end(), missing) - options.begin();
    // The wagons carry consecutive values from the start value on, so the difference is the index:
    // with start 3 and missing 5 it is wagon 2, counted from 0.
    engine::Sprite& wagon = *run->getWagonItems()[static_cast<std::size_t>(missing - start)];
    // Taken only after the drive, when the wagon has reached its place; a pixel read earlier would
    // miss it.
    const engine::Vec2 target = game.windowPixelOf(wagon);
    carry(game, pixelAt(game, *run->getOptionItems()[static_cast<std::size_t>(option)]), target);
    // The drop is a step of its own: the option is carried to the wagon first and let go at the
    // same pixel.
    game.touchUp(target.x, target.y);
    game.advance(0.35);
    EXPECT_TRUE(wagon.isVisible()) << "the picture is dropped on the wagon where it now stands";
}

// A finished glyph's level complete screen comes back on the screen laid out again.
TEST_P(Switch, AFinishedGameShowsItsLevelCompleteScreenAgain) {
    whichNumber = 1;
    ASSERT_NE(game.runScreen<numberTraceing>(), nullptr);
    // Taps as many dots as the table holds for number 1, which finishes the glyph.
    game.tapDots(tracing::GlyphSet::number, 1, tracing::dotCount(tracing::GlyphSet::number, 1));
    game.advance(1.1);
    // Fatal, because the switch proves nothing here unless the level complete screen was up before
    // it.
    ASSERT_NE(game.screen()->getChildByTag(kLevelCompleteTag), nullptr);

    switchScreen();
    auto* traced = dynamic_cast<numberTraceing*>(game.screen());
    ASSERT_NE(traced, nullptr);
    // The finished state and the level complete node are checked apart, since either could be lost
    // without the other when the screen is laid out again.
    EXPECT_TRUE(traced->isComplete());
    EXPECT_NE(traced->getChildByTag(kLevelCompleteTag), nullptr);
}

// With 1024 x 768 the screen is as large as the window, so the size checks cannot tell the modes
// apart there, while the checks of kept progress still count. With 768 x 1024 the switch also
// turns landscape into portrait.
INSTANTIATE_TEST_SUITE_P(Sizes, Switch, ::testing::ValuesIn(kScreenSizes), sizeName);

// SDL_Event is a union, so the mouse's id is written only to the member that belongs to the type;
// for other types the argument is ignored. The default 0 stands for an ordinary mouse, while
// SDL_TOUCH_MOUSEID marks the mouse events SDL makes out of touches.
SDL_Event eventOfType(Uint32 type, Uint32 mouse = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) event.motion.which = mouse;
    if (type == SDL_MOUSEBUTTONDOWN) event.button.which = mouse;
    return event;
}

TEST(Pointer, HidesWhileATouchScreenIsUsedAndComesBackWithTheMouse) {
    GameHarness game;
    desktop::PointerVisibility pointer;
    pointer.notice(eventOfType(SDL_FINGERDOWN));
    EXPECT_TRUE(pointer.isHidden());
    pointer.notice(eventOfType(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID));
    pointer.notice(eventOfType(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(pointer.isHidden()) << "the mouse events a touch screen sends do not show it";
    // A key press is neither touch nor mouse, so it leaves the pointer as it was.
    pointer.notice(eventOfType(SDL_KEYDOWN));
    EXPECT_TRUE(pointer.isHidden());
    // The same type of event as the ignored one above, but with mouse id 0: the id alone makes the
    // difference.
    pointer.notice(eventOfType(SDL_MOUSEMOTION));
    EXPECT_FALSE(pointer.isHidden());
}

}  // namespace

}  // namespace game
