#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/actions/interval_actions.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/render/render_target.h"
#include "engine_fixture.h"

namespace engine {
namespace {

class RenderTest : public testing::EngineTest {
  protected:
    // A w x h picture: the left half opaque in the colour, the right half transparent.
    static std::shared_ptr<Texture> halfPicture(int w, int h, Color4B colour) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
            }
        return Texture::createFromPixels(rgba.data(), w, h, "half.png");
    }

    // Draws node alone into the target and reads the pixel at (x, y) (GL, target pixels) in the
    // same immediate pass, as the pixel hit test does.
    std::array<std::uint8_t, 4> drawAndRead(RenderTarget& target, Node& node, int x, int y) {
        std::array<std::uint8_t, 4> pixel{};
        Renderer& renderer = director().getRenderer();
        target.beginWithClear({0, 0, 0, 0});
        node.visit(renderer);
        CustomCommand read;
        read.func = [&] { renderer.readPixels(x, y, 1, 1, pixel.data()); };
        renderer.addCommand(read);
        target.end();
        renderer.render();
        return pixel;
    }
};

TEST_F(RenderTest, SpriteDrawnIntoATargetReadsBackItsPixels) {
    auto target = RenderTarget::create(kWidth, kHeight);
    ASSERT_TRUE(target);
    auto sprite = Sprite::createWithTexture(halfPicture(20, 10, {255, 0, 0, 255}));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    sprite->setPosition(100, 50);  // anchor in the middle: covers x 90..110, y 45..55

    EXPECT_EQ(drawAndRead(*target, *sprite, 95, 50), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(drawAndRead(*target, *sprite, 105, 50),
              (std::array<std::uint8_t, 4>{0, 0, 0, 0}));  // clear half
    EXPECT_EQ(drawAndRead(*target, *sprite, 85, 50), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));  // outside
    // GL rows: y = 45 is the bottom row of the picture, y = 44 is below it.
    EXPECT_EQ(drawAndRead(*target, *sprite, 95, 45)[0], 255);
    EXPECT_EQ(drawAndRead(*target, *sprite, 95, 44)[0], 0);
    sprite->setVisible(false);
    EXPECT_EQ(drawAndRead(*target, *sprite, 95, 50)[0], 0);
}

TEST_F(RenderTest, TransformsReachThePixels) {
    auto target = RenderTarget::create(kWidth, kHeight);
    auto sprite = Sprite::createWithTexture(halfPicture(20, 10, {255, 0, 0, 255}));
    sprite->setPosition(100, 100);
    // Turned a quarter clockwise the opaque left half points up.
    sprite->setRotation(90);
    EXPECT_EQ(drawAndRead(*target, *sprite, 100, 105)[0], 255);
    EXPECT_EQ(drawAndRead(*target, *sprite, 100, 95)[0], 0);
    sprite->setRotation(0);
    sprite->setScale(3);  // covers x 70..130; the opaque half 70..100
    EXPECT_EQ(drawAndRead(*target, *sprite, 72, 100)[0], 255);
    EXPECT_EQ(drawAndRead(*target, *sprite, 128, 100)[0], 0);
}

TEST_F(RenderTest, OpacityBlendsWithWhatIsBelow) {
    auto target = RenderTarget::create(kWidth, kHeight);
    auto sprite = Sprite::createWithTexture(halfPicture(20, 10, {255, 255, 255, 255}));
    sprite->setPosition(50, 50);
    sprite->setOpacity(0);
    sprite->runAction(FadeIn::create(1.0f));
    Node* added = scene().addChild(std::move(sprite));
    stepFrames(30);
    const auto pixel = drawAndRead(*target, *added, 45, 50);
    EXPECT_NEAR(pixel[3], 128, 3);
    // Onto a black frame the half-transparent white shows grey.
    stepFrames(0);
    const Image frame = director().getRenderer().captureFrame();
    EXPECT_NEAR(frame.pixel(45, kHeight - 1 - 50)[0], 128, 3);
}

// Drawn into a transparent target, a half-transparent flat colour leaves the target half
// transparent, as blending does (and its colour blended with the target's black).
TEST_F(RenderTest, TranslucentFlatColourKeepsATargetsAlpha) {
    auto target = RenderTarget::create(kWidth, kHeight);
    auto veil = ColorLayer::create(Color4B(0, 0, 200, 128));
    EXPECT_EQ(drawAndRead(*target, *veil, 10, 10), (std::array<std::uint8_t, 4>{0, 0, 100, 128}));
}

TEST_F(RenderTest, ColourMaskWritesOnlyTheAllowedChannels) {
    auto target = RenderTarget::create(kWidth, kHeight);
    auto sprite = Sprite::createWithTexture(halfPicture(20, 10, {200, 150, 100, 255}));
    sprite->setPosition(100, 50);
    Renderer& renderer = director().getRenderer();
    renderer.setColorMask({true, false, false, true});
    const auto masked = drawAndRead(*target, *sprite, 95, 50);
    renderer.setColorMask({});
    EXPECT_EQ(masked, (std::array<std::uint8_t, 4>{200, 0, 0, 255}));
    EXPECT_EQ(drawAndRead(*target, *sprite, 95, 50), (std::array<std::uint8_t, 4>{200, 150, 100, 255}));
}

TEST_F(RenderTest, ClipKeepsDrawingAndClearingInsideIt) {
    auto target = RenderTarget::create(kWidth, kHeight);
    Renderer& renderer = director().getRenderer();
    auto wide = Sprite::createWithTexture(halfPicture(200, 20, {0, 255, 0, 255}));
    wide->setPosition(100, 50);  // opaque over x 0..100
    drawAndRead(*target, *wide, 0, 0);
    // Clear and draw a red picture only inside a 1-pixel clip at (40, 50).
    auto red = Sprite::createWithTexture(halfPicture(200, 20, {255, 0, 0, 255}));
    red->setPosition(100, 50);
    renderer.setClipRect(Rect(40, 50, 1, 1));
    const auto inside = drawAndRead(*target, *red, 40, 50);
    const auto outside = drawAndRead(*target, *red, 41, 50);
    renderer.clearClipRect();
    EXPECT_EQ(inside, (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(outside, (std::array<std::uint8_t, 4>{0, 255, 0, 255}));  // the green from before
}

// A picture of stripes, one row (or column) each, with a red step of 2 from one to the next.
std::shared_ptr<Texture> stripes(int w, int h, bool rows) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgba[(static_cast<std::size_t>(y) * w + x) * 4] = static_cast<std::uint8_t>(2 * (rows ? y : x));
    return Texture::createFromPixels(rgba.data(), w, h, "stripes.png");
}

// Its height 119.99997 by float rounding alone, a picture 120 rows high is drawn at its own size:
// every row shows once, none is lost to a one-pixel squeeze.
TEST_F(RenderTest, PictureOffItsSizeByRoundingShowsEveryRow) {
    auto target = RenderTarget::create(1024, 768);
    ASSERT_TRUE(target);
    Renderer& renderer = director().getRenderer();
    const std::shared_ptr<Texture> picture = stripes(100, 120, true);
    const float left = 650.566345f, right = 750.566345f, bottom = 395.220612f, top = 515.220581f;
    ASSERT_NE(top - bottom, 120.0f);
    const Color4B white(255, 255, 255, 255);
    const Quad quad = {QuadVertex{{left, bottom}, {0, 1}, white}, QuadVertex{{right, bottom}, {1, 1}, white},
                       QuadVertex{{right, top}, {1, 0}, white}, QuadVertex{{left, top}, {0, 0}, white}};
    target->beginWithClear({0, 0, 0, 0});
    renderer.addQuad(picture, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    target->end();
    renderer.render();
    const Image drawn = target->readImage();
    std::vector<int> reds;
    for (int y = 0; y < drawn.height; ++y)
        if (drawn.pixel(700, y)[3] != 0) reds.push_back(drawn.pixel(700, y)[0]);
    ASSERT_EQ(reds.size(), 120u);
    for (std::size_t row = 0; row < reds.size(); ++row)
        EXPECT_EQ(reds[row], 2 * static_cast<int>(row)) << row;
}

// Stretched ten times and half past the window's left edge, a picture shows the columns that fall
// inside, where they fall.
TEST_F(RenderTest, StretchedPictureAcrossTheEdgeShowsTheRightColumns) {
    auto target = RenderTarget::create(kWidth, kHeight);
    auto sprite = Sprite::createWithTexture(stripes(8, 4, false));
    sprite->setScale(10);
    sprite->setPosition(5, 100);  // covers x -35..45: column k from 10k - 35 to 10k - 25
    for (int column = 3; column < 8; ++column) {
        const int x = std::max(0, 10 * column - 30);
        EXPECT_EQ(drawAndRead(*target, *sprite, x, 100)[0], 2 * column) << "at x " << x;
    }
    EXPECT_EQ(drawAndRead(*target, *sprite, 46, 100)[3], 0);
}

TEST_F(RenderTest, FrameShowsTheSceneWithGlOrigin) {
    auto bottom = ColorLayer::create(Color4B(0, 0, 255, 255), kWidth, 10);
    scene().addChild(std::move(bottom));
    stepFrames(1);
    const Image frame = director().getRenderer().captureFrame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_EQ(frame.pixel(5, kHeight - 1)[2], 255);  // bottom row (image rows run from the top)
    EXPECT_EQ(frame.pixel(5, kHeight - 11)[2], 0);
    EXPECT_EQ(frame.pixel(5, 0)[3], 255);
}

TEST_F(RenderTest, SpriteFromAFileKnowsItsFileAndAMissingOneIsNull) {
    const auto folder = std::filesystem::temp_directory_path() / "quillory-engine-test";
    std::filesystem::create_directories(folder);
    Image picture{4, 2, std::vector<std::uint8_t>(std::size_t{4} * 2 * 4, 255)};
    ASSERT_TRUE(savePng(picture, (folder / "on.png").string()));
    picture.rgba.assign(picture.rgba.size(), 0);
    picture.width = 6;
    ASSERT_TRUE(
        savePng({6, 2, std::vector<std::uint8_t>(std::size_t{6} * 2 * 4, 9)}, (folder / "off.png").string()));
    setResourceResolver([folder](const std::string& name) -> std::optional<std::string> {
        const auto path = folder / name;
        if (!std::filesystem::exists(path)) return std::nullopt;
        return path.string();
    });

    auto button = Sprite::create("on.png");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getTextureFileName(), "on.png");
    EXPECT_EQ(button->getContentSize(), Size(4, 2));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(button->setTexture("off.png"));
    EXPECT_EQ(button->getTextureFileName(), "off.png");
    EXPECT_EQ(button->getContentSize(), Size(6, 2));
    trace.clear();
    EXPECT_FALSE(button->setTexture("nothing.png"));
    EXPECT_EQ(button->getTextureFileName(), "off.png");

    // The missing picture was told once, when it was first asked for.
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(traceLines({"\"kind\": \"log\"", "nothing.png"}).size(), 1u);
    EXPECT_EQ(scene().addChild(Sprite::create("nothing.png")), nullptr);

    setResourceResolver(nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
