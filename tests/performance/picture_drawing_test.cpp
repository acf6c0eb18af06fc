// Pictures land on their exact pixels, which is what lets a trimmed picture, drawn from a smaller
// rectangle, show exactly what the whole one showed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/render/image.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

struct DrawCase {
    const char* name;
    int windowWide;
    int windowHigh;
    int pictureWide;
    int pictureHigh;
    int scale;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureDrawing : public ::testing::TestWithParam<DrawCase> {};

// What trimming leans on: a picture drawn at a whole scale shows texel (x, y) exactly on the
// pixels (x, y) x scale from its corner, however it is cut into the renderer's smaller quads.
TEST_P(PictureDrawing, ShowsEachTexelOnItsOwnPixels) {
    const DrawCase& c = GetParam();
    GameHarness game(c.windowWide, c.windowHigh);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(c.pictureWide) * c.pictureHigh * 4);
    for (int y = 0; y < c.pictureHigh; ++y) {
        for (int x = 0; x < c.pictureWide; ++x) {
            std::uint8_t* texel = texels.data() + (static_cast<std::size_t>(y) * c.pictureWide + x) * 4;
            texel[0] = static_cast<std::uint8_t>(x);
            texel[1] = static_cast<std::uint8_t>(y);
            texel[2] = static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4));
            texel[3] = 255;
        }
    }
    game.run(engine::Scene::create());
    engine::Sprite* picture = game.scene()->addChild(engine::Sprite::createWithTexture(
        engine::Texture::createFromPixels(texels.data(), c.pictureWide, c.pictureHigh)));
    ASSERT_NE(picture, nullptr);
    picture->setScale(static_cast<float>(c.scale));
    // Its top-left corner at the window's top left.
    picture->setPosition({c.pictureWide * c.scale / 2.0f, c.windowHigh - c.pictureHigh * c.scale / 2.0f});
    engine::Director::getInstance().drawFrame();
    const engine::Image frame = engine::Director::getInstance().getRenderer().captureFrame();

    int misplaced = 0;
    for (int y = 0; y < c.pictureHigh * c.scale; ++y) {
        for (int x = 0; x < c.pictureWide * c.scale; ++x) {
            const std::uint8_t* want =
                texels.data() + (static_cast<std::size_t>(y / c.scale) * c.pictureWide + x / c.scale) * 4;
            if (!std::equal(want, want + 3, frame.pixel(x, y)) && misplaced++ < 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows another texel";
        }
    }
    EXPECT_EQ(misplaced, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, PictureDrawing,
                         ::testing::Values(DrawCase{"small_as_it_is", 1024, 768, 114, 129, 1},
                                           DrawCase{"small_doubled", 1024, 768, 114, 129, 2},
                                           DrawCase{"full_frame_as_it_is", 1024, 768, 1024, 768, 1},
                                           DrawCase{"full_frame_doubled", 2048, 1536, 1024, 768, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- opaque pictures ----

// A 64 x 64 picture of one colour, with or without an alpha channel.
std::shared_ptr<engine::Texture> flatPicture(SDL_Color colour, bool withAlpha) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, 64, 64, 32, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    auto texture = engine::Texture::createFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Draws a frame of the 128 x 128 window and reads the red, green and blue of its middle pixel.
std::vector<int> middlePixel() {
    engine::Director& director = engine::Director::getInstance();
    director.drawFrame();
    const engine::Image frame = director.getRenderer().captureFrame();
    const std::uint8_t* pixel = frame.pixel(64, 64);
    return {pixel[0], pixel[1], pixel[2]};
}

TEST(OpaquePicture, IsOnlyOneWithoutAnAlphaChannel) {
    GameHarness game;
    EXPECT_TRUE(flatPicture({10, 20, 30, 255}, false)->isOpaque());
    EXPECT_FALSE(flatPicture({10, 20, 30, 255}, true)->isOpaque());
}

// Copied without blending when it covers what lies under it, blended when it does not: drawn
// over red, at full and at half opacity, it shows what blending shows.
TEST(OpaquePicture, CoversWhatLiesUnderItOnlyAtFullOpacity) {
    GameHarness game(128, 128);
    game.run(engine::Scene::create());
    auto add = [&game](std::shared_ptr<engine::Texture> texture, std::uint8_t opacity) {
        engine::Sprite* sprite =
            game.scene()->addChild(engine::Sprite::createWithTexture(std::move(texture)));
        sprite->setPosition({64, 64});
        sprite->setOpacity(opacity);
        return sprite;
    };
    add(flatPicture({255, 0, 0, 255}, true), 255);
    engine::Sprite* cover = add(flatPicture({0, 200, 100, 255}, false), 255);
    EXPECT_EQ(middlePixel(), (std::vector<int>{0, 200, 100}));
    cover->setOpacity(128);
    const std::vector<int> half = middlePixel();
    EXPECT_NEAR(half[0], 127, 2);
    EXPECT_NEAR(half[1], 100, 2);
    EXPECT_NEAR(half[2], 50, 2);
}

TEST(OpaquePicture, CopiesThePixelsBlendingWouldDraw) {
    GameHarness game;
    game.run(engine::Scene::create());
    engine::Director& director = engine::Director::getInstance();
    const auto drawn = [&](std::shared_ptr<engine::Texture> texture) {
        engine::Sprite* sprite =
            game.scene()->addChild(engine::Sprite::createWithTexture(std::move(texture)));
        sprite->setPosition({512, 384});
        director.drawFrame();
        sprite->removeFromParent();
        return director.getRenderer().captureFrame().rgba;
    };
    const std::shared_ptr<engine::Texture> background = director.getTextureCache().addImage("bg_abcd.png");
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(background->isOpaque());
    const engine::Image pixels = engine::loadImage(QUILLORY_TEST_RES_DIR "/bg_abcd.png");
    const auto blended = engine::Texture::createFromPixels(pixels.rgba.data(), pixels.width, pixels.height);
    EXPECT_TRUE(drawn(background) == drawn(blended));
}

// A flat colour is opaque too: at full opacity it covers the picture under it, at half it blends.
TEST(FlatColour, CoversWhatLiesUnderItOnlyAtFullOpacity) {
    GameHarness game(128, 128);
    game.run(engine::Scene::create());
    engine::Sprite* under =
        game.scene()->addChild(engine::Sprite::createWithTexture(flatPicture({255, 0, 0, 255}, true)));
    under->setPosition({64, 64});
    engine::ColorLayer* veil =
        game.scene()->addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 200, 255)));
    EXPECT_EQ(middlePixel(), (std::vector<int>{0, 0, 200}));
    veil->setOpacity(128);
    const std::vector<int> half = middlePixel();
    EXPECT_NEAR(half[0], 127, 2);
    EXPECT_NEAR(half[1], 0, 2);
    EXPECT_NEAR(half[2], 100, 2);
}

// A translucent flat layer is drawn in tiles: on a window no tile fits evenly, every pixel it
// covers is blended once, and the pixels beside it are not touched.
TEST(FlatColour, HalfOpacityBlendsEachPixelItCoversOnce) {
    constexpr int kWide = 1000;
    constexpr int kHigh = 700;
    GameHarness game(kWide, kHigh);
    game.run(engine::Scene::create());
    game.scene()->addChild(engine::ColorLayer::create(engine::Color4B(255, 0, 0, 255)));
    engine::Node* whole = game.scene()->addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 128)));
    engine::Node* part =
        game.scene()->addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 128), 600, 300));
    part->setPosition(130, 70);
    engine::Director& director = engine::Director::getInstance();
    director.drawFrame();
    const engine::Image frame = director.getRenderer().captureFrame();
    const auto red = [&frame](int x, int y) { return static_cast<int>(frame.pixel(x, y)[0]); };
    // GL y 70..370 is rows 330..629 of the frame.
    const auto underPart = [](int x, int y) {
        return x >= 130 && x < 730 && y >= kHigh - 370 && y < kHigh - 70;
    };
    int wrong = 0;
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            const int expected = underPart(x, y) ? 64 : 127;
            wrong += std::abs(red(x, y) - expected) > 2 || frame.pixel(x, y)[3] != 255 ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(red(130, kHigh - 71), 64, 2);
    EXPECT_NEAR(red(129, kHigh - 71), 127, 2);
    EXPECT_NEAR(red(729, kHigh - 370), 64, 2);
    EXPECT_NEAR(red(730, kHigh - 370), 127, 2);
    whole->setVisible(false);
    director.drawFrame();
    EXPECT_EQ(director.getRenderer().captureFrame().pixel(0, 0)[0], 255);
}

}  // namespace

}  // namespace game
