// Frames at rest, counted: a screen where nothing moves draws no frame; a frame left out would
// have drawn exactly the pixels the window keeps, and one drawn over what the last frame kept
// shows what drawing it whole does.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

// Steps one frame and draws it again whole, from a forgotten frame: true when the window showed
// the same, whether the frame was left out, drawn whole or drawn over what it kept of the last
// one. `compare` false only steps (so that the next frame may start from what this one kept).
bool stepAndCheck(GameHarness& game, std::uint64_t& drawn, bool compare) {
    const std::uint64_t before = director().getDrawnFrames();
    game.stepFrames(1);
    if (director().getDrawnFrames() != before) ++drawn;
    if (!compare) return true;
    const engine::Image kept = director().getRenderer().captureFrame();
    director().getRenderer().forgetShownFrame();
    director().drawFrame();
    return director().getRenderer().captureFrame().rgba == kept.rgba;
}

// Four seconds after it opens, a screen has played its entrance: the menus and the number tracing
// screens are still (the program's loop then sleeps until input); the main menu's particles, the
// guide hand of the letters, the train and the level complete screen's stars go on moving.
TEST(RestingFrames, AScreenAtRestDrawsNothingAndNoFrameLeftOutOrDrawnInPartShowsOtherPixels) {
    GameHarness game(320, 240);
    director().setFrameDrawing(true);
    int resting = 0;
    for (const ScreenVisit& visit : everyScreen()) {
        game.run(visit.make());
        game.advance(4.0);
        const bool idle = director().isIdle();
        std::uint64_t drawn = 0;
        for (int frame = 0; frame < 60; ++frame)
            ASSERT_TRUE(stepAndCheck(game, drawn, frame % 3 == 2)) << visit.name << " frame " << frame;
        if (!idle) continue;
        ++resting;
        EXPECT_EQ(drawn, 0u) << visit.name;
        EXPECT_TRUE(director().isIdle()) << visit.name;
    }
    EXPECT_GE(resting, 20) << "the number tracing screens and the menus rest";
}

}  // namespace
}  // namespace game
