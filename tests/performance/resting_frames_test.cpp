// Frames at rest, counted: a screen where nothing moves draws no frame; a frame left out would
// have drawn exactly the pixels the window keeps, and one drawn only where it changed, over what
// the last frame kept, shows what drawing it whole does, in the frame and in the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/persistent_keys.h"
#include "engine/core/director.h"
#include "engine/render/image.h"
#include "tests/support/busy_screens.h"
#include "tests/support/every_screen.h"
#include "tests/support/game_harness.h"

namespace game {
namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

// The window keeps no alpha of its own: colours alone are compared.
bool sameColours(const engine::Image& a, const engine::Image& b) {
    if (a.rgba.size() != b.rgba.size()) return false;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2])
            return false;
    return true;
}

struct Drawn {
    std::uint64_t frames = 0;
    std::uint64_t inPart = 0;
};

// Steps one frame and draws it again whole, from a forgotten frame: true when the window showed
// the same, whether the frame was left out, drawn whole or drawn in part over what it kept of the
// last one. `compare` false only steps (so that the next frames may start from what this one kept).
bool stepAndCheck(GameHarness& game, Drawn& drawn, bool compare) {
    engine::Renderer& renderer = director().getRenderer();
    const std::uint64_t before = director().getDrawnFrames();
    game.stepFrames(1);
    if (director().getDrawnFrames() != before) {
        ++drawn.frames;
        if (renderer.getDrawCounts().inPart) ++drawn.inPart;
    }
    if (!compare) return true;
    const engine::Image kept = renderer.captureFrame();
    const engine::Image window = renderer.captureWindow();
    renderer.forgetShownFrame();
    director().drawFrame();
    return renderer.captureFrame().rgba == kept.rgba && sameColours(window, kept);
}

// Four seconds after it opens, a screen has played its entrance: the menus and the number tracing
// screens are still (the program's loop then sleeps until input); the main menu's particles, the
// guide hand of the letters, the train and the level complete screen's stars go on moving.
TEST(RestingFrames, AScreenAtRestDrawsNothingAndNoFrameLeftOutOrDrawnInPartShowsOtherPixels) {
    GameHarness game(320, 240);
    director().setFrameDrawing(true);
    int resting = 0;
    int drawnInPart = 0;
    for (const ScreenVisit& visit : everyScreen()) {
        game.run(visit.make());
        game.advance(4.0);
        const bool idle = director().isIdle();
        Drawn drawn;
        // Two frames in part between whole ones: the second starts from one drawn in part.
        for (int frame = 0; frame < 60; ++frame)
            ASSERT_TRUE(stepAndCheck(game, drawn, frame % 4 == 3)) << visit.name << " frame " << frame;
        if (drawn.inPart > 0) ++drawnInPart;
        if (!idle) continue;
        ++resting;
        EXPECT_EQ(drawn.frames, 0u) << visit.name;
        EXPECT_TRUE(director().isIdle()) << visit.name;
    }
    EXPECT_GE(resting, 20) << "the number tracing screens and the menus rest";
    EXPECT_GE(drawnInPart, 2) << "the main menu's sparkles and the letters' guide hand are drawn in part";
}

// The screens that go on moving, in larger windows, where what moves is a small part of the frame
// (the main menu once its notice was accepted: the notice's shade over the whole menu has every
// frame drawn whole): each frame drawn in part shows what drawing it whole does.
TEST(RestingFrames, FramesDrawnInPartShowWhatDrawingThemWholeDoesInEveryWindowSize) {
    const std::vector<std::string> moving = {"MainScreen", "AbcdCapital 1", "AbcdSmall 7",
                                             "SequenceGame numbers"};
    for (const auto& [wide, high] : {std::pair{1024, 768}, std::pair{2400, 1080}, std::pair{800, 480}}) {
        GameHarness game(wide, high);
        director().setFrameDrawing(true);
        writeKey(kFirstRunKey, false);
        for (const ScreenVisit& visit : everyScreen()) {
            if (std::find(moving.begin(), moving.end(), visit.name) == moving.end()) continue;
            game.run(visit.make());
            game.advance(4.0);
            Drawn drawn;
            for (int frame = 0; frame < 24; ++frame)
                ASSERT_TRUE(stepAndCheck(game, drawn, frame % 4 == 3))
                    << visit.name << " at " << wide << " x " << high << ", frame " << frame;
            EXPECT_GT(drawn.inPart, 0u) << visit.name << " at " << wide << " x " << high;
        }
    }
}

}  // namespace
}  // namespace game
