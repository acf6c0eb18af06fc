// Pictures land on their exact pixels, which is what lets a trimmed picture, drawn from a smaller
// rectangle, show exactly what the whole one showed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/render/image.h"
#include "tests/support/game_harness.h"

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
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
