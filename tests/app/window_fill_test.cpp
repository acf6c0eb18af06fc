// Every screen and popup covers the whole window, from 4:3 to 21:9: no edge of the drawn frame is
// left as the black the frame is cleared to.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "app/splash_screen.h"
#include "engine/core/director.h"
#include "engine/render/image.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "menus/abc_level_screen.h"
#include "menus/abc_selection.h"
#include "menus/level_complite.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "menus/number_level_screen.h"
#include "menus/number_selection.h"
#include "menus/setting_screen.h"
#include "tests/support/game_harness.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"
#include "tracing/number_traceing.h"

namespace game {

namespace {

struct WindowSize {
    int width;
    int height;
};

// 4:3 tablets and phones from 16:10 to 20:9, and 21:9 monitors.
const std::vector<WindowSize> kWindows{{1024, 768},  {2048, 1536}, {1280, 800},  {800, 480},
                                       {1920, 1080}, {2400, 1080}, {2560, 1080}, {3440, 1440}};

void PrintTo(const WindowSize& window, std::ostream* out) {
    *out << window.width << "x" << window.height;
}

// Opens a screen (and a popup on it) as the game does, long enough for its fades to be over.
struct ScreenCase {
    const char* name;
    std::function<void(GameHarness&)> open;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) {
    *out << screen.name;
}

template <class Screen>
std::function<void(GameHarness&)> opens(int activityCode = 0) {
    return [activityCode](GameHarness& game) {
        if (activityCode != 0) whichGame = activityCode;
        game.runScreen<Screen>();
    };
}

std::function<void(GameHarness&)> opensWithPopup(std::function<void(GameHarness&)> screen,
                                                 std::function<void(engine::Node&)> popup) {
    return [screen = std::move(screen), popup = std::move(popup)](GameHarness& game) {
        screen(game);
        popup(*game.screen());
    };
}

const std::vector<ScreenCase> kScreens{
    {"Splash", opens<SplashScreen>()},
    {"MainMenuWithTheFirstRunNotice", opens<MainScreen>()},
    {"MainMenu",
     [](GameHarness& game) {
         writeKeyAsInt(kFirstRunKey, 0);
         game.runScreen<MainScreen>();
     }},
    {"CategoryMenu", opens<MainLevelScreen>()},
    {"AbcMenu", opens<AbcLevelScreen>()},
    {"NumberMenu", opens<NumberLevelScreen>()},
    {"LetterPicker", opens<AbcSelection>(kCapitalTracing)},
    {"NumberPicker", opens<NumberSelection>()},
    {"CapitalTracing", opens<AbcdCapital>()},
    {"SmallTracing", opens<AbcdSmall>()},
    {"NumberTracing", opens<numberTraceing>()},
    {"LetterMatching", opens<MatchingView>(kMatchingLetters)},
    {"NumberSequence", opens<SequenceGame>(kSequenceNumbers)},
    {"SettingsPanel",
     opensWithPopup(opens<AbcdCapital>(), [](engine::Node& screen) { SettingScreen::openOn(screen); })},
    {"LevelCompleteAfterTracing",
     opensWithPopup(opens<numberTraceing>(), [](engine::Node& screen) { LevelComplite::showOn(screen); })},
    {"LevelCompleteAfterMatching",
     opensWithPopup(opens<MatchingView>(kMatchingNumbers),
                    [](engine::Node& screen) { LevelComplite::showOn(screen); })},
};

bool isCleared(const std::uint8_t* rgba) {
    return rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0;
}

// The uncovered pixels along the four edges of the last frame, counted per edge.
struct Edges {
    int left = 0, right = 0, top = 0, bottom = 0;
};
Edges uncoveredEdges(const engine::Image& frame) {
    Edges edges;
    for (int y = 0; y < frame.height; ++y) {
        edges.left += isCleared(frame.pixel(0, y));
        edges.right += isCleared(frame.pixel(frame.width - 1, y));
    }
    for (int x = 0; x < frame.width; ++x) {
        edges.top += isCleared(frame.pixel(x, 0));
        edges.bottom += isCleared(frame.pixel(x, frame.height - 1));
    }
    return edges;
}

class WindowFill : public ::testing::TestWithParam<std::tuple<ScreenCase, WindowSize>> {};

TEST_P(WindowFill, NoEdgeOfTheWindowIsLeftBlack) {
    const auto& [screen, window] = GetParam();
    GameHarness game(window.width, window.height);
    screen.open(game);
    game.advance(0.7);  // the main menu fades in, the popups slide into place
    engine::Director::getInstance().drawFrame();
    const engine::Image frame = engine::Director::getInstance().getRenderer().captureFrame();
    ASSERT_EQ(frame.width, window.width);
    const Edges edges = uncoveredEdges(frame);
    EXPECT_EQ(edges.left, 0);
    EXPECT_EQ(edges.right, 0);
    EXPECT_EQ(edges.top, 0);
    EXPECT_EQ(edges.bottom, 0);
}

INSTANTIATE_TEST_SUITE_P(ScreensAndWindows, WindowFill,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kWindows)),
                         [](const auto& test) {
                             const WindowSize& window = std::get<1>(test.param);
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    std::to_string(window.width) + "x" + std::to_string(window.height);
                         });

// The train drives in from beyond the right edge and stops in the middle: its track runs under
// it the whole way, from edge to edge of the window.
class TrackFill : public ::testing::TestWithParam<WindowSize> {};

TEST_P(TrackFill, TheTrackSpansTheWindow) {
    GameHarness game(GetParam().width, GetParam().height);
    whichGame = kSequenceLetters;
    game.runScreen<SequenceGame>();
    const engine::Sprite* track = game.spriteWithTexture("train_pata.png");
    ASSERT_NE(track, nullptr);
    const engine::Rect box = track->getBoundingBox();
    EXPECT_LE(box.getMinX(), 0.0f);
    EXPECT_GE(box.getMaxX(), static_cast<float>(GetParam().width));
}

INSTANTIATE_TEST_SUITE_P(Windows, TrackFill, ::testing::ValuesIn(kWindows), [](const auto& test) {
    return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
});

}  // namespace

}  // namespace game
