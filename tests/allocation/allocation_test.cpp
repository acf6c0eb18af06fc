// Steady play allocates nothing: a frame of the busiest screens (logic, visit and drawing) and a
// hit test after the first. Counted by replacing the program's operator new and SDL's memory
// functions (counting_allocator), on the main thread.

#include <gtest/gtest.h>

#include <string>

#include "app/design_scaling.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "tests/allocation/counting_allocator.h"
#include "tests/support/busy_screens.h"
#include "tests/support/game_harness.h"
#include "toolkit/pixel_collision.h"

namespace game {

namespace {

// Long enough for the particles to reach their steady flow and the queues their size; short
// enough that the sequence game's hint (4.1 s in) does not start while the frames are counted.
constexpr int kWarmUpFrames = 120;
constexpr int kCountedFrames = 60;

// What SDL's software renderer may still allocate in a steady frame: a node of its own lists (a
// command when a frame queues more than any before it; a blit map's link when a picture changes
// between a stretched and an unstretched copy or between full and partial opacity). Never the
// pixels of a scratch surface, which it made for every stretched copy that crossed the window's
// edge or missed its picture's size by a rounding error.
constexpr std::size_t kLargestSdlBookkeeping = 256;

class SteadyFrame : public ::testing::TestWithParam<BusyScreen> {};

TEST_P(SteadyFrame, AllocatesNothing) {
    GameHarness game(1024, 768);
    ASSERT_TRUE(playToBusiest(game, GetParam()));
    engine::Director::getInstance().setFrameDrawing(true);
    game.stepFrames(kWarmUpFrames);

    counting_allocator::arm();
    game.stepFrames(kCountedFrames);
    const counting_allocator::Counts counts = counting_allocator::disarm();
    EXPECT_EQ(counts.program, 0u) << "first made at:\n" << counting_allocator::firstProgramAllocationSite();
    EXPECT_LE(counts.largestSdlBytes, kLargestSdlBookkeeping) << counts.sdl << " made by SDL";
}

INSTANTIATE_TEST_SUITE_P(BusiestScreens, SteadyFrame, ::testing::ValuesIn(kBusyScreens),
                         [](const ::testing::TestParamInfo<BusyScreen>& test) {
                             return std::string(nameOf(test.param));
                         });

TEST(HitTest, AllocatesNothingAfterTheFirst) {
    GameHarness game(1024, 768);
    game.run(engine::Scene::create());
    engine::Node* screen = game.scene()->addChild(engine::Node::create());
    engine::Sprite* dot = screen->addChild(engine::Sprite::create("character_1_2_1.png"));
    ASSERT_NE(dot, nullptr);
    dot->setPosition(designPoint(512, 384));
    dot->setScale(designScale());
    game.stepFrames(1);
    PixelCollision* collision = PixelCollision::getInstance();
    const engine::Vec2 points[] = {designPoint(512, 384), designPoint(100, 100), designPoint(700, 500)};
    for (const engine::Vec2 point : points) collision->collidesWithPoint(dot, point);

    counting_allocator::arm();
    for (const engine::Vec2 point : points) collision->collidesWithPoint(dot, point);
    const counting_allocator::Counts counts = counting_allocator::disarm();
    EXPECT_EQ(counts.program, 0u) << "first made at:\n" << counting_allocator::firstProgramAllocationSite();
    EXPECT_EQ(counts.sdl, 0u);
}

}  // namespace

}  // namespace game

int main(int argc, char** argv) {
    counting_allocator::countSdlAllocations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
