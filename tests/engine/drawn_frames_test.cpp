#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine_fixture.h"

namespace engine {
namespace {

std::shared_ptr<Texture> flatPicture(int w, int h, Color4B color) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    return Texture::createFromPixels(rgba.data(), w, h, "flat.png");
}

// A picture with a different colour and opacity in every texel, so that a texel taken for its
// neighbour shows.
std::shared_ptr<Texture> variedPicture(int w, int h) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h) * 4);
    const unsigned char alphas[] = {0, 40, 128, 200, 255, 255, 255};
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        rgba[i * 4] = static_cast<unsigned char>(i * 37);
        rgba[i * 4 + 1] = static_cast<unsigned char>(i * 91);
        rgba[i * 4 + 2] = static_cast<unsigned char>(255 - i * 13);
        rgba[i * 4 + 3] = alphas[i % 7];
    }
    return Texture::createFromPixels(rgba.data(), w, h, "varied.png");
}

// A round spot of varied colours and opacities, clear outside its circle, as a sparkle is.
std::shared_ptr<Texture> roundPicture(int side) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side * side) * 4, 0);
    const double middle = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - middle, dy = y + 0.5 - middle;
            if (dx * dx + dy * dy > middle * middle) continue;
            const std::size_t i = static_cast<std::size_t>(y) * side + x;
            rgba[i * 4] = static_cast<unsigned char>(i * 37);
            rgba[i * 4 + 1] = static_cast<unsigned char>(i * 91);
            rgba[i * 4 + 2] = 200;
            rgba[i * 4 + 3] = static_cast<unsigned char>(60 + i % 190);
        }
    return Texture::createFromPixels(rgba.data(), side, side, "round.png");
}

// SDL's software renderer over a plain surface, no window's: frames go through the frame target
// and the backdrop is a texture, as on a renderer whose window keeps no pixels between presents.
// The renderer goes back to the window's when this goes, with the pictures made for it gone.
class ThroughTheFrameTarget {
  public:
    ThroughTheFrameTarget(Renderer& drawing, Scene& shown, int width, int height,
                          Renderer::FirstFrame first = Renderer::FirstFrame::ThroughTheTarget)
        : renderer(drawing),
          scene(shown),
          window(drawing.getSdlRenderer()),
          surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          plain(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {
        renderer.attach(plain, width, height, first);
    }
    ~ThroughTheFrameTarget() {
        scene.removeAllChildren();
        renderer.attach(window, renderer.getFramePixelsWide(), renderer.getFramePixelsHigh(),
                        Renderer::FirstFrame::ThroughTheTarget);
        if (plain) SDL_DestroyRenderer(plain);
        if (surface) SDL_FreeSurface(surface);
    }
    ThroughTheFrameTarget(const ThroughTheFrameTarget&) = delete;
    ThroughTheFrameTarget& operator=(const ThroughTheFrameTarget&) = delete;

  private:
    Renderer& renderer;
    Scene& scene;
    SDL_Renderer* window;
    SDL_Surface* surface;
    SDL_Renderer* plain;
};

// Frames are counted, never timed: a frame is drawn after every change on screen and none while
// nothing changes.
class DrawnFrames : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setFrameDrawing(true);
        red = scene().addChild(Sprite::createWithTexture(flatPicture(20, 10, {255, 0, 0, 255})));
        red->setPosition({100, 100});
        blue = scene().addChild(Sprite::createWithTexture(flatPicture(20, 10, {0, 0, 255, 255})));
        blue->setPosition({105, 100});
        stepFrames(1);
    }

    // Frames drawn over `frames` steps.
    std::uint64_t drawnOver(int frames) {
        const std::uint64_t before = director().getDrawnFrames();
        stepFrames(frames);
        return director().getDrawnFrames() - before;
    }

    // A square picture of one colour on the scene, its centre at `at`.
    Sprite* picture(int side, Color4B color, Vec2 at) {
        Sprite* sprite = scene().addChild(Sprite::createWithTexture(flatPicture(side, side, color)));
        sprite->setPosition(at);
        return sprite;
    }
    // Each scene drawn for a while, every other frame drawn in part checked against the same
    // frame drawn whole.
    void drawsAsWhole(const std::vector<std::pair<const char*, std::function<void()>>>& scenes);

    Sprite* red = nullptr;
    Sprite* blue = nullptr;
};

TEST_F(DrawnFrames, NothingChangesNothingIsDrawn) {
    EXPECT_EQ(drawnOver(120), 0u);
    EXPECT_TRUE(director().isIdle());
}

TEST_F(DrawnFrames, EachChangeOnScreenDrawsOneFrame) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved",
         [&] {
             red->setPosition({101, 100});
         }},
        {"moved by a hair",
         [&] {
             red->setPosition({101.0001f, 100});
         }},
        {"turned", [&] { red->setRotation(10); }},
        {"scaled", [&] { blue->setScale(1.5f); }},
        {"faded", [&] { red->setOpacity(128); }},
        {"tinted",
         [&] {
             blue->setColor({0, 255, 0});
         }},
        {"hidden", [&] { blue->setVisible(false); }},
        {"shown", [&] { blue->setVisible(true); }},
        // The same quads in another order: the overlap shows the other picture.
        {"raised", [&] { red->setLocalZOrder(5); }},
        {"given a new picture",
         [&] {
             red->setTexture(flatPicture(20, 10, {255, 0, 0, 255}));
         }},
        {"added",
         [&] {
             scene().addChild(Sprite::createWithTexture(flatPicture(4, 4, {9, 9, 9, 255})));
         }},
        {"removed", [&] { blue->removeFromParent(); }},
        // The same quads in points, on other pixels.
        {"scaled to the window", [&] { director().setContentScaleFactor(1.5f); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(drawnOver(1), 1u) << what;
        EXPECT_EQ(drawnOver(30), 0u) << what;
    }
}

TEST_F(DrawnFrames, AMovingPictureIsDrawnEveryFrameUntilItStops) {
    red->runAction(MoveBy::create(0.5f, {60, 0}));
    EXPECT_FALSE(director().isIdle());
    EXPECT_EQ(drawnOver(30), 30u);
    stepFrames(1);
    EXPECT_TRUE(director().isIdle());
    EXPECT_EQ(drawnOver(60), 0u);
}

TEST_F(DrawnFrames, AWindowThatLostItsPixelsIsDrawnAgain) {
    director().getRenderer().forgetShownFrame();
    EXPECT_EQ(drawnOver(5), 1u);
}

// A frame left out leaves the last one in the frame target: what a screenshot reads.
TEST_F(DrawnFrames, AFrameLeftOutKeepsThePicture) {
    const Image before = director().getRenderer().captureFrame();
    EXPECT_EQ(drawnOver(3), 0u);
    const Image after = director().getRenderer().captureFrame();
    EXPECT_EQ(before.rgba, after.rgba);
}

// Five pictures stand still under one that moves: once a moving frame kept what the five drew,
// each frame draws the moving one alone over that copy, with the pixels of drawing all six.
TEST_F(DrawnFrames, WhatStaysIsKeptAndOnlyWhatMovesIsDrawnWithTheSamePixels) {
    for (int i = 0; i < 3; ++i)
        scene()
            .addChild(Sprite::createWithTexture(flatPicture(30, 30, {40, 200, 40, 128})))
            ->setPosition({150.0f + 20.0f * static_cast<float>(i), 120});
    Sprite* mover = scene().addChild(Sprite::createWithTexture(flatPicture(12, 12, {250, 250, 0, 200})));
    mover->setPosition({10, 10});
    mover->runAction(MoveBy::create(1.0f, {200, 150}));
    Renderer& renderer = director().getRenderer();
    // A whole frame drawn for the comparison keeps nothing: the next frame keeps again, and the
    // one after it starts from that.
    for (int frame = 0; frame < 30; ++frame) {
        stepFrames(1);
        if (frame < 3 || frame % 3 == 0) continue;
        EXPECT_EQ(renderer.getDrawCounts().quads, 1u) << "frame " << frame;
        if (frame % 3 == 1) continue;
        const Image drawn = renderer.captureFrame();
        renderer.forgetShownFrame();
        director().drawFrame();
        EXPECT_EQ(renderer.getDrawCounts().quads, 6u);
        ASSERT_EQ(renderer.captureFrame().rgba, drawn.rgba) << "frame " << frame;
    }
}

// The window keeps no alpha of its own: colours alone are compared.
bool sameColours(const Image& a, const Image& b) {
    if (a.rgba.size() != b.rgba.size()) return false;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (!std::equal(a.rgba.begin() + i, a.rgba.begin() + i + 3, b.rgba.begin() + i)) return false;
    return true;
}

// What moves is drawn again only where it was and where it is, with whatever reaches into that;
// every such frame, in the frame target and in the window, is the frame drawn whole.
TEST_F(DrawnFrames, WhatMovesIsDrawnInPartWithThePixelsOfDrawingTheWholeFrame) {
    const std::vector<std::pair<const char*, std::function<void()>>> scenes = {
        {"two moving far apart",
         [&] {
             picture(10, {250, 250, 0, 200}, {20, 20})->runAction(MoveBy::create(1.0f, {40, 30}));
             picture(10, {0, 250, 250, 160}, {280, 200})->runAction(MoveBy::create(1.0f, {-30, -40}));
         }},
        {"moving off the window",
         [&] {
             picture(16, {250, 100, 0, 255}, {300, 120})->runAction(MoveBy::create(0.5f, {60, 0}));
         }},
        {"turning over pictures that stand",
         [&] {
             picture(30, {40, 200, 40, 128}, {110, 100});
             picture(14, {250, 250, 250, 220}, {90, 100})
                 ->runAction(Spawn::create(MoveBy::create(1.0f, {60, 10}), RotateBy::create(1.0f, 170)));
         }},
        {"over and under stretched pictures",
         [&] {
             Sprite* title = scene().addChild(Sprite::createWithTexture(variedPicture(37, 23)));
             title->setPosition({150, 150});
             title->setScale(2.3f);
             title->runAction(ScaleTo::create(1.0f, 2.9f));
             Sprite* button = scene().addChild(Sprite::createWithTexture(variedPicture(20, 20)));
             button->setPosition({90.3f, 60.6f});
             button->setScale(3.4f, 2.7f);
             Sprite* sparkle = scene().addChild(Sprite::createWithTexture(variedPicture(9, 9)));
             sparkle->setPosition({40, 40});
             sparkle->setScale(1.6f);
             sparkle->runAction(Spawn::create(MoveBy::create(1.0f, {220, 150}), RotateBy::create(1.0f, 200)));
             // Too large to hold a copy of: its pixels are read in place.
             Sprite* banner = scene().addChild(Sprite::createWithTexture(variedPicture(270, 12)));
             banner->setPosition({160, 200});
             banner->setScale(1.1f, 3.1f);
             Sprite* over = scene().addChild(Sprite::createWithTexture(variedPicture(11, 7)));
             over->setPosition({100, 70});
             over->setScale(1.9f);
         }},
        {"round pictures turning over and beside others, drawn again only where their outline lands",
         [&] {
             picture(30, {40, 200, 40, 128}, {110, 100});
             for (int i = 0; i < 6; ++i) {
                 Sprite* spot = scene().addChild(Sprite::createWithTexture(roundPicture(24)));
                 spot->setPosition({60.0f + 37.0f * i, 60.0f + 21.0f * i});
                 spot->setScale(0.8f + 0.3f * i);
                 spot->runAction(Spawn::create(MoveBy::create(1.0f, {25.0f - 9 * i, 14}),
                                               RotateBy::create(1.0f, 120.0f + 35 * i)));
             }
         }},
        {"beside a turned picture too large to hold, which draws otherwise clipped",
         [&] {
             Sprite* banner = scene().addChild(Sprite::createWithTexture(variedPicture(270, 12)));
             banner->setPosition({160, 120});
             banner->runAction(RotateBy::create(1.0f, 12));
             picture(10, {250, 250, 0, 200}, {20, 20})->runAction(MoveBy::create(1.0f, {40, 30}));
         }},
        {"under a popup",
         [&] {
             picture(12, {250, 0, 250, 255}, {30, 180})->runAction(MoveBy::create(1.0f, {60, 0}));
             picture(40, {255, 255, 255, 150}, {60, 180});
         }},
        {"under a translucent layer over the whole window, and beside it",
         [&] {
             picture(12, {250, 0, 250, 255}, {30, 180})->runAction(MoveBy::create(1.0f, {60, 0}));
             std::unique_ptr<ColorLayer> dimming = ColorLayer::create({0, 0, 0, 200});
             dimming->setAnchorPoint(Vec2::ZERO);
             scene().addChild(std::move(dimming));
             picture(40, {255, 255, 255, 150}, {60, 180});
             picture(8, {250, 250, 0, 255}, {200, 60})->runAction(MoveBy::create(1.0f, {0, 50}));
         }},
        {"while pictures come and go before it",
         [&] {
             Sprite* mover = picture(12, {250, 0, 0, 180}, {200, 40});
             mover->runAction(MoveBy::create(1.0f, {40, 40}));
             mover->setLocalZOrder(2);
             Sprite* leaving = picture(6, {0, 0, 0, 255}, {260, 200});
             leaving->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
             picture(6, {9, 9, 9, 255}, {20, 200})
                 ->runAction(Sequence::create(DelayTime::create(0.2f), Hide::create()));
         }},
    };
    Renderer& renderer = director().getRenderer();
    // Into the window's own surface (the headless window's, as a desktop window's), then through
    // the frame target.
    EXPECT_TRUE(renderer.drawsIntoWindowSurface());
    drawsAsWhole(scenes);
    const ThroughTheFrameTarget plain(renderer, scene(), kWidth, kHeight);
    EXPECT_FALSE(renderer.drawsIntoWindowSurface());
    drawsAsWhole(scenes);
}

void DrawnFrames::drawsAsWhole(const std::vector<std::pair<const char*, std::function<void()>>>& scenes) {
    Renderer& renderer = director().getRenderer();
    for (const auto& [what, build] : scenes) {
        scene().removeAllChildren();
        // The backdrop: what stays under everything is kept.
        picture(kWidth, {90, 140, 220, 255}, {kWidth / 2.0f, kHeight / 2.0f})
            ->setScaleY(float(kHeight) / kWidth);
        build();
        stepFrames(1);
        int inPart = 0;
        for (int frame = 0; frame < 40; ++frame) {
            stepFrames(1);
            if (!renderer.getDrawCounts().inPart) continue;
            ++inPart;
            // Two frames in part, then one drawn whole for the comparison.
            if (inPart % 2 == 1) continue;
            const Image drawn = renderer.captureFrame();
            ASSERT_TRUE(sameColours(renderer.captureWindow(), drawn)) << what << ", frame " << frame;
            // As after the window lost its pixels: drawn and presented whole.
            renderer.forgetShownFrame();
            director().drawFrame();
            EXPECT_FALSE(renderer.getDrawCounts().inPart);
            ASSERT_TRUE(renderer.captureFrame().rgba == drawn.rgba) << what << ", frame " << frame;
        }
        EXPECT_GE(inPart, 10) << what;
    }
}

// A picture that stands between two moving ones in drawing order, away from both, is not drawn
// again: the frame in part draws the two alone over the kept backdrop, with the whole frame's pixels.
TEST_F(DrawnFrames, APictureStandingBetweenTwoMovingOnesIsNotDrawnAgain) {
    scene().removeAllChildren();
    picture(kWidth, {90, 140, 220, 255}, {kWidth / 2.0f, kHeight / 2.0f})->setScaleY(float(kHeight) / kWidth);
    picture(10, {250, 250, 0, 200}, {20, 20})->runAction(RotateBy::create(1.0f, 170));
    picture(30, {40, 200, 40, 128}, {160, 120});
    picture(10, {0, 250, 250, 160}, {290, 210})->runAction(FadeTo::create(1.0f, 40));
    Renderer& renderer = director().getRenderer();
    stepFrames(2);
    for (int frame = 0; frame < 20; ++frame) {
        stepFrames(1);
        ASSERT_TRUE(renderer.getDrawCounts().inPart) << "frame " << frame;
        EXPECT_EQ(renderer.getDrawCounts().quads, 2u) << "frame " << frame;
        if (frame % 4 != 3) continue;
        const Image drawn = renderer.captureFrame();
        ASSERT_TRUE(sameColours(renderer.captureWindow(), drawn)) << "frame " << frame;
        renderer.forgetShownFrame();
        director().drawFrame();
        ASSERT_TRUE(renderer.captureFrame().rgba == drawn.rgba) << "frame " << frame;
        // The whole frame keeps nothing: the next one keeps the backdrop again.
        stepFrames(1);
    }
}

// Where the window keeps no pixels for the frame to be drawn in, its first frame is still drawn
// straight into it, which the start of the program waits for; the frames after it go through the
// frame target, with the same colours.
TEST_F(DrawnFrames, AWindowsFirstFrameHasTheColoursOfOneDrawnThroughTheFrameTarget) {
    Renderer& renderer = director().getRenderer();
    scene().removeAllChildren();
    const ThroughTheFrameTarget plain(renderer, scene(), kWidth, kHeight,
                                      Renderer::FirstFrame::StraightToTheWindow);
    scene()
        .addChild(Sprite::createWithTexture(flatPicture(kWidth, kHeight, {90, 140, 220, 255})))
        ->setPosition({kWidth / 2.0f, kHeight / 2.0f});
    Sprite* turned = scene().addChild(Sprite::createWithTexture(flatPicture(40, 30, {250, 250, 0, 200})));
    turned->setPosition({100, 80});
    turned->setRotation(30);
    turned->setScale(1.7f);
    scene()
        .addChild(Sprite::createWithTexture(flatPicture(50, 50, {250, 0, 250, 128})))
        ->setPosition({130, 90});

    director().drawFrame();
    const Image first = renderer.captureWindow();
    ASSERT_FALSE(first.rgba.empty());
    EXPECT_TRUE(sameColours(renderer.captureFrame(), first)) << "a screenshot reads the window's frame";
    const auto at = [&first](int x, int y) {
        return first.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    };
    EXPECT_EQ(at(5, 5), 90) << "the backdrop is drawn";

    renderer.forgetShownFrame();
    director().drawFrame();
    EXPECT_TRUE(sameColours(renderer.captureFrame(), first)) << "the frame target's frame";
    EXPECT_TRUE(sameColours(renderer.captureWindow(), first)) << "the frame target shown";
}

}  // namespace
}  // namespace engine
