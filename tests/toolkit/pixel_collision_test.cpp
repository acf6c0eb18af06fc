/*
 * Checks that a point hits a sprite only where the sprite's own picture has colour there, not
 * anywhere in its bounding box. The tests build small textures with known pixels, put them on a
 * node in a running scene and ask PixelCollision about points whose pixel can be worked out by
 * hand. Others compare its clipped answer with the unclipped one over a grid, and check that
 * asking leaves sprite, renderer and frame unchanged. The last ones cover a scaled display, a
 * replaced window view and the reader's pixel buffer.
 */
#include "toolkit/pixel_collision.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/texture.h"
#include "engine/platform/window_view.h"
#include "engine/render/renderer.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A full-frame picture, transparent except for one square of the given colour, as the dot
// pictures are.
std::shared_ptr<engine::Texture> pictureWithSquare(int size, int left, int top, int side, Rgba colour) {
    // Zero-filled, so all outside the square has alpha 0. The square must lie inside the picture,
    // because the copies below are not bounds-checked.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 0);
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            // Four bytes a pixel, row after row from the top: in a picture of size 100, pixel (10,
            // 10) starts at byte (10 * 100 + 10) * 4 = 4040.
            std::copy(colour.begin(), colour.end(),
                      pixels.begin() + (static_cast<std::ptrdiff_t>(y) * size + x) * 4);
        }
    }
    return engine::Texture::createFromPixels(pixels.data(), size, size);
}

// Every pixel different: red and alpha run across, so edges, fading and no-red areas all occur.
std::shared_ptr<engine::Texture> gradientPicture(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            // Red is cut to 0 in slanting bands: at (10, 8) the sum is 94, below 96, so red is 0;
            // at (10, 10) it is 100, so red is 110.
            p[0] = static_cast<std::uint8_t>((x * 7 + y * 3) % 256 < 96 ? 0 : (x * 11) % 256);
            p[1] = static_cast<std::uint8_t>(y * 5 % 256);
            p[2] = 40;
            // Alpha climbs by 4 a pixel and wraps to 0 where x + y reaches 64, which puts a hard
            // edge beside the slow fade.
            p[3] = static_cast<std::uint8_t>((x + y) * 4 % 256);
        }
    }
    return engine::Texture::createFromPixels(pixels.data(), size, size);
}

class PixelHit : public ::testing::Test {
  protected:
    GameHarness game;
    engine::Node* screen = nullptr;

    void SetUp() override {
        game.run(engine::Scene::create());
        screen = game.scene()->addChild(engine::Node::create());
        game.stepFrames(1);
    }

    // The node takes ownership of the sprite; the pointer returned is only borrowed and is valid
    // while the sprite stays in the tree.
    engine::Sprite* add(std::shared_ptr<engine::Texture> texture, engine::Vec2 position, int z = 0) {
        engine::Sprite* sprite = screen->addChild(engine::Sprite::createWithTexture(std::move(texture)), z);
        sprite->setPosition(position);
        return sprite;
    }

    static bool hits(engine::Sprite* sprite, engine::Vec2 point) {
        return PixelCollision::getInstance()->collidesWithPoint(sprite, point);
    }
};

// The picture is 100 x 100 at (500, 400), so its lower-left corner is at (450, 350); a square of
// 20 pixels whose top-left pixel is (10, 10) covers x 460..480 and y 420..440 on screen.
TEST_F(PixelHit, TransparentPartMissesAndColouredPartHits) {
    engine::Sprite* dot = add(pictureWithSquare(100, 10, 10, 20, {255, 40, 40, 255}), {500, 400});
    EXPECT_TRUE(dot->getBoundingBox().containsPoint({520, 380}));
    // This point is pixel (70, 70) from the top left, inside the box but outside the square; (470,
    // 430) is pixel (20, 20), inside both.
    EXPECT_FALSE(hits(dot, {520, 380}));
    EXPECT_TRUE(hits(dot, {470, 430}));
}

TEST_F(PixelHit, PicturesWithTheSameBoxAreToldApartByTheirPixels) {
    engine::Sprite* first = add(pictureWithSquare(100, 10, 10, 20, {200, 0, 0, 255}), {500, 400});
    // This square's pixels 60..80 cover x 510..530 and y 370..390 on screen, so each test point
    // lies in one sprite's square and in the other's transparent part.
    engine::Sprite* second = add(pictureWithSquare(100, 60, 60, 20, {200, 0, 0, 255}), {500, 400});
    ASSERT_EQ(first->getBoundingBox(), second->getBoundingBox());
    EXPECT_TRUE(hits(first, {470, 430}));
    EXPECT_FALSE(hits(second, {470, 430}));
    EXPECT_FALSE(hits(first, {520, 380}));
    EXPECT_TRUE(hits(second, {520, 380}));
}

TEST_F(PixelHit, PictureBehindAnOpaqueBackgroundIsStillHit) {
    engine::Sprite* dot = add(pictureWithSquare(100, 10, 10, 20, {255, 255, 255, 255}), {500, 400}, -1);
    // The background is opaque, has no red and lies above the dot, so the finished screen shows no
    // red at this point. A hit proves that the sprite is judged without what covers it.
    add(pictureWithSquare(100, 0, 0, 100, {0, 90, 200, 255}), {500, 400}, 0);
    EXPECT_TRUE(hits(dot, {470, 430}));
}

TEST_F(PixelHit, ColourWithoutRedAndHiddenPicturesNeverHit) {
    // A hit needs red: this pixel is fully opaque and still misses.
    engine::Sprite* green = add(pictureWithSquare(100, 0, 0, 100, {0, 255, 0, 255}), {500, 400});
    EXPECT_FALSE(hits(green, {500, 400}));
    engine::Sprite* red = add(pictureWithSquare(100, 0, 0, 100, {255, 0, 0, 255}), {200, 200});
    red->setVisible(false);
    EXPECT_FALSE(hits(red, {200, 200}));
    // The same point hits once the sprite is shown again, so the miss before came from its being
    // hidden.
    red->setVisible(true);
    EXPECT_TRUE(hits(red, {200, 200}));
}

TEST_F(PixelHit, LeavesTheSpriteTheRendererAndTheScreenAsTheyWere) {
    engine::Sprite* dot = add(pictureWithSquare(100, 10, 10, 20, {255, 40, 40, 255}), {500, 400});
    engine::Director::getInstance().setFrameDrawing(true);
    game.stepFrames(1);
    const engine::Image before = engine::Director::getInstance().getRenderer().captureFrame();

    EXPECT_TRUE(hits(dot, {470, 430}));
    EXPECT_EQ(dot->getPosition(), engine::Vec2(500, 400));
    EXPECT_TRUE(dot->isVisible());
    engine::Renderer& renderer = engine::Director::getInstance().getRenderer();
    // A colour mask or clip rectangle left behind by the hit test would spoil whatever is drawn
    // next.
    EXPECT_TRUE(renderer.getColorMask().all());
    EXPECT_FALSE(renderer.getClipRect().has_value());

    game.stepFrames(1);
    const engine::Image after = renderer.captureFrame();
    ASSERT_EQ(after.width, 1024);
    // Image rows count from the top and points from the bottom, so y 430 is row 338.
    EXPECT_EQ(after.pixel(470, 768 - 430)[0], 255) << "the frame shows the dot";
    EXPECT_EQ(before.rgba, after.rgba);
}

TEST_F(PixelHit, PointIsTakenInTheSpaceOfTheSpritesParent) {
    // The shifted parent puts the sprite at (500, 400) in the window, but points are given in the
    // parent's space: (370, 380) there is (470, 430) in the window and lies in the square. Read as
    // a parent point, (470, 430) is outside the picture altogether.
    screen->setPosition(100, 50);
    engine::Sprite* dot = add(pictureWithSquare(100, 10, 10, 20, {255, 40, 40, 255}), {400, 350});
    EXPECT_TRUE(hits(dot, {370, 380}));
    EXPECT_FALSE(hits(dot, {470, 430}));
    EXPECT_EQ(dot->getPosition(), engine::Vec2(400, 350));
}

// The whole-target way clears and draws the whole window for every point, so this comparison
// runs on a small window to stay quick.
TEST(PixelHitWays, ClippedTestAnswersAsTheWholeTargetDoesOnEveryPoint) {
    GameHarness game(400, 300);
    game.run(engine::Scene::create());
    engine::Node* screen = game.scene()->addChild(engine::Node::create());
    auto add = [screen](std::unique_ptr<engine::Sprite> sprite, engine::Vec2 position) {
        engine::Sprite* added = screen->addChild(std::move(sprite));
        added->setPosition(position);
        return added;
    };
    engine::Sprite* plain = add(engine::Sprite::createWithTexture(gradientPicture(64)), {60, 60});
    engine::Sprite* turned = add(engine::Sprite::createWithTexture(gradientPicture(64)), {250, 150});
    // Unequal scales and a rotation keep the picture's pixels off the screen's grid, where two
    // ways of drawing would most easily differ.
    turned->setScale(2.5f, 1.75f);
    turned->setRotation(33.0f);
    engine::Sprite* dot = add(engine::Sprite::create("character_1_2_1.png"), {200, 150});
    ASSERT_NE(dot, nullptr);
    dot->setScale(300.0f / 768.0f);
    game.stepFrames(1);

    // A grid of 32 x 24 points over each sprite's box and a little beyond it, off the pixel
    // centres so that rounding at pixel edges is exercised too.
    PixelCollision* collision = PixelCollision::getInstance();
    int tested = 0, hit = 0;
    for (engine::Sprite* sprite : {plain, turned, dot}) {
        const engine::Rect box = sprite->getBoundingBox();
        for (int row = 0; row < 24; ++row) {
            for (int column = 0; column < 32; ++column) {
                // For a box from 28 to 92 the columns run from about 25.8 to 93.6, so the first
                // and last fall just outside it.
                const engine::Vec2 point(box.getMinX() - 3 + (box.size.width + 6) * (column + 0.37f) / 32,
                                         box.getMinY() - 3 + (box.size.height + 6) * (row + 0.61f) / 24);
                const bool clipped = collision->collidesWithPoint(sprite, point);
                // ASSERT stops at the first difference, where EXPECT could report up to 2304 of
                // them (3 sprites of 32 x 24 points).
                ASSERT_EQ(clipped, collision->collidesWithPointUnclipped(sprite, point))
                    << "at (" << point.x << ", " << point.y << ")";
                ++tested;
                hit += clipped ? 1 : 0;
            }
        }
    }
    // Two ways that both missed everywhere would agree as well. With 2304 points, the hits must
    // number between 116 and 2188.
    EXPECT_GT(hit, tested / 20) << "the points cover coloured pixels";
    EXPECT_LT(hit, tested - tested / 20) << "and transparent ones";
}

// A 2048 x 1536 window at two pixels a point: 1024 x 768 points, as on a tablet's high-density
// screen. Points and the picture's content size are in points; the hit is the same.
TEST(PixelHitScaled, ContentScaleFactorOfTwoHitsWhereThePointsSay) {
    GameHarness game(2048, 1536);
    engine::Director& director = engine::Director::getInstance();
    director.setContentScaleFactor(2.0f);
    ASSERT_EQ(director.getWinSize(), engine::Size(1024, 768));
    game.run(engine::Scene::create());
    engine::Node* screen = game.scene()->addChild(engine::Node::create());
    PixelCollision* collision = PixelCollision::getInstance();
    // 100 x 100 pixels are 50 x 50 points; the square's pixels 10..30 from the top left are
    // points 5..15 from the picture's top-left corner.
    const auto dotAt = [screen](engine::Vec2 position) {
        engine::Sprite* dot = screen->addChild(
            engine::Sprite::createWithTexture(pictureWithSquare(100, 10, 10, 20, {255, 40, 40, 255})));
        dot->setPosition(position);
        return dot;
    };
    for (const engine::Vec2 centre : {engine::Vec2(400, 300), engine::Vec2(900, 700), engine::Vec2(60, 40)}) {
        engine::Sprite* dot = dotAt(centre);
        // For a centre of (400, 300) the picture's top-left corner is (375, 325), and the hit
        // point (385, 315) is the middle of the square.
        const engine::Vec2 corner = centre + engine::Vec2(-25, 25);
        EXPECT_TRUE(collision->collidesWithPoint(dot, corner + engine::Vec2(10, -10))) << centre.x;
        // This is 37 points in from the corner on both axes, so pixel (74, 74), which is
        // transparent.
        EXPECT_FALSE(collision->collidesWithPoint(dot, centre + engine::Vec2(12, -12))) << centre.x;
        EXPECT_EQ(collision->collidesWithPointUnclipped(dot, corner + engine::Vec2(10, -10)), true)
            << centre.x;
    }
}

// The window view is made again (the game comes back with a new surface) and nobody destroys the
// hit test: it draws on the new renderer.
TEST(PixelHitScaled, NewWindowViewWithoutDestroyingTheInstance) {
    GameHarness game(1024, 768);
    engine::Director& director = engine::Director::getInstance();
    // Scene, node and sprite are made afresh for each view, so only the hit test's instance is
    // carried over from one view to the next.
    const auto dotOnNewScene = [&game] {
        game.run(engine::Scene::create());
        engine::Node* screen = game.scene()->addChild(engine::Node::create());
        engine::Sprite* dot = screen->addChild(
            engine::Sprite::createWithTexture(pictureWithSquare(100, 10, 10, 20, {255, 40, 40, 255})));
        dot->setPosition(500, 400);
        return dot;
    };
    // Asking once here makes the instance work with the first view before that view is replaced.
    EXPECT_TRUE(PixelCollision::getInstance()->collidesWithPoint(dotOnNewScene(), {470, 430}));

    // The first new view has the old size and the second a different one, so a replacement must be
    // noticed even when the size gives no sign of it.
    for (const engine::Size size : {engine::Size(1024, 768), engine::Size(1280, 800)}) {
        engine::ViewOptions options = engine::WindowView::getDefaultOptions();
        options.width = static_cast<int>(size.width);
        options.height = static_cast<int>(size.height);
        director.setWindowView(engine::WindowView::create("again", options));
        ASSERT_EQ(director.getWinSize(), size);
        engine::Sprite* dot = dotOnNewScene();
        director.drawFrame();
        const engine::Image before = director.getRenderer().captureFrame();
        EXPECT_TRUE(PixelCollision::getInstance()->collidesWithPoint(dot, {470, 430})) << size.width;
        EXPECT_FALSE(PixelCollision::getInstance()->collidesWithPoint(dot, {520, 380})) << size.width;
        // No frame is drawn between the two captures, so any difference would come from the hit
        // tests themselves.
        EXPECT_TRUE(director.getRenderer().captureFrame().rgba == before.rgba)
            << "drawn off screen, not on the frame";
    }
}

TEST(PixelReader, BufferOnlyGrows) {
    GameHarness game;
    std::unique_ptr<PixelCollision::PixelReaderNode> reader = PixelCollision::PixelReaderNode::create({3, 4});
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getReadPoint(), engine::Vec2(3, 4));
    EXPECT_EQ(reader->getReadSize(), engine::Size(1, 1));
    reader->setReadSize({4, 4});
    // Taken after growing to 4 x 4. The same address after shrinking to 1 x 1 shows that the
    // larger buffer is kept, while getReadSize reports the smaller size.
    const std::uint8_t* grown = reader->getPixels();
    reader->setReadSize({1, 1});
    EXPECT_EQ(reader->getPixels(), grown);
    EXPECT_EQ(reader->getReadSize(), engine::Size(1, 1));
}

}  // namespace

}  // namespace game
