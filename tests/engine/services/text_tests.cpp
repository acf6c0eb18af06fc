#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/text/bitmap_font_label.h"
#include "engine/text/label.h"
#include "engine/text/rich_text.h"
#include "tests/engine/services/engine_test.h"
#include "tests/engine/services/temp_dir.h"
#include "tests/engine/services/trace_capture.h"

namespace {

using engine::Rect;
using engine::Vec2;

class TextTest : public EngineTest {};

// The leftmost and rightmost columns of the frame where a row band holds dark pixels.
std::pair<int, int> darkColumns(const engine::Image& frame, int topRow, int bottomRow) {
    int left = frame.width;
    int right = -1;
    for (int y = topRow; y < bottomRow; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.pixel(x, y)[0] < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST_F(TextTest, LabelSizeFollowsTextWrapAndOutline) {
    auto label = engine::Label::createWithSystemFont("Press Back key again to Exit.", "", 30);
    ASSERT_TRUE(label);
    const engine::Size oneLine = label->getContentSize();
    EXPECT_GT(oneLine.width, 200.0f);
    EXPECT_GT(oneLine.height, 25.0f);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getDisplayedText(), "Press Back key again to Exit.");

    label->setDimensions(150, 0);
    EXPECT_EQ(label->getContentSize().width, 150.0f);
    EXPECT_GE(label->getContentSize().height, 2.0f * oneLine.height);

    label->setDimensions(0, 0);
    label->enableOutline(engine::Color4B::BLACK, 3);
    EXPECT_EQ(label->getContentSize(), engine::Size(oneLine.width + 6, oneLine.height + 6));

    label->setDimensions(400, 100);
    EXPECT_EQ(label->getContentSize(), engine::Size(400, 100));

    label->setString("");
    label->enableOutline(engine::Color4B::BLACK, 0);
    label->setDimensions(300, 0);
    EXPECT_EQ(label->getContentSize(), engine::Size(300, 0));  // an empty message is an empty label
}

TEST_F(TextTest, LabelAlignsItsLinesWithinItsWidth) {
    scene().addChild(engine::ColorLayer::create(engine::Color4B::WHITE));
    // Where the text's ink starts (left alignment) or ends (right) in a 300-wide label at x 10.
    struct Case {
        engine::TextHAlignment alignment;
        int expectedEdge;
    };
    const Case cases[] = {{engine::TextHAlignment::Left, 10}, {engine::TextHAlignment::Right, 310}};
    for (const Case& c : cases) {
        auto made = engine::Label::createWithSystemFont("Hi", "", 40, engine::Size(300, 0), c.alignment);
        ASSERT_TRUE(made);
        made->setTextColor(engine::Color4B::BLACK);
        made->setAnchorPoint(Vec2::ZERO);
        made->setPosition(10, 100);
        engine::Label* label = scene().addChild(std::move(made));
        stepFrames(1);
        const engine::Image frame = director().getRenderer().captureFrame();
        const int top = kHeight - 100 - static_cast<int>(label->getContentSize().height);
        const auto [left, right] = darkColumns(frame, top, kHeight - 100);
        ASSERT_LE(left, right) << "no text drawn";
        EXPECT_NEAR(c.alignment == engine::TextHAlignment::Left ? left : right, c.expectedEdge, 8);
        EXPECT_LT(right - left, 100);
        label->removeFromParent();
    }
}

TEST_F(TextTest, BitmapFontLabelPlacesScaledKernedGlyphs) {
    auto label = engine::BitmapFontLabel::create("AB\nA", "glyphs.fnt", engine::TextHAlignment::Center);
    ASSERT_TRUE(label);
    label->setFontSize(64);  // twice the size the font was made at
    // In the file's pixels: A at pen 0 (offset 2, 4), B at pen 30 - 4 (kerning), offset (0, 8); the
    // first line is 60 wide, the second 34, so it is centred 13 in; lines are 40 apart.
    EXPECT_EQ(label->getContentSize(), engine::Size(120, 160));
    const std::vector<engine::PlacedGlyph>& glyphs = label->getGlyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].code, U'A');
    EXPECT_EQ(glyphs[0].rect, Rect(4, 88, 64, 64));
    EXPECT_EQ(glyphs[1].rect, Rect(52, 80, 64, 64));
    EXPECT_EQ(glyphs[1].pixels, Rect(32, 0, 32, 32));
    EXPECT_EQ(glyphs[2].rect, Rect(30, 8, 64, 64));
    EXPECT_EQ(label->getDisplayedText(), "AB\nA");
}

TEST_F(TextTest, BitmapFontLabelDrawsEachGlyphFromItsPartOfThePage) {
    auto made = engine::BitmapFontLabel::create("AB", "glyphs.fnt");
    ASSERT_TRUE(made);
    made->setAnchorPoint(Vec2::ZERO);
    made->setPosition(20, 20);
    scene().addChild(std::move(made));
    stepFrames(1);
    const engine::Image frame = director().getRenderer().captureFrame();
    // A covers x 22..54, y 24..56 (red half of the page); B covers x 46..78, y 20..52 (blue half).
    const std::uint8_t* a = framePixel(frame, Vec2(30, 40));
    const std::uint8_t* b = framePixel(frame, Vec2(70, 30));
    const std::uint8_t* outside = framePixel(frame, Vec2(100, 40));
    EXPECT_GT(a[0], 200);
    EXPECT_LT(a[2], 50);
    EXPECT_LT(b[0], 50);
    EXPECT_GT(b[2], 200);
    EXPECT_LT(outside[0] + outside[2], 20);
}

TEST_F(TextTest, BitmapFontProblemsAreReported) {
    TraceCapture capture;
    auto label = engine::BitmapFontLabel::create("A?A?", "glyphs.fnt");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getGlyphs().size(), 2u);  // the missing character takes no room
    EXPECT_EQ(capture.matching({R"("kind": "log")", "U+003F"}).size(), 1u);

    TempDir dir;
    dir.write("broken.fnt", "info size=32\ncommon lineHeight=40\n");
    dir.write("pageless.fnt",
              "info size=32\ncommon lineHeight=40 pages=1\npage id=0 file=\"gone.png\"\nchar id=65\n");
    engine::resourceFiles().addSearchPath(dir.path().string());
    for (const char* file : {"missing.fnt", "broken.fnt", "pageless.fnt"}) {
        capture.clear();
        EXPECT_FALSE(engine::BitmapFontLabel::create("A", file)) << file;
        EXPECT_EQ(capture.matching({R"("kind": "log")", file}).size(), 1u) << file;
    }
}

constexpr const char* kNotice =
    "<font size='30' color='#000000'>Welcome Parents!<br/>Please read the <a "
    "href='https://example.com/privacy-policy/'>Privacy Policy</a>.<br/>Enjoy and Thank You !!<br/></font>";

class RichTextTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto made = engine::RichText::createWithMarkup(
            kNotice, {}, [this](const std::string& url) { opened.push_back(url); });
        ASSERT_TRUE(made);
        made->setPosition(160, 120);
        text = scene().addChild(std::move(made));
        stepFrames(1);
    }

    Vec2 linkCentre() const {
        const Rect& area = text->getLinkAreas().at(0).rect;
        return text->convertToWorldSpace(Vec2(area.getMidX(), area.getMidY()));
    }

    engine::RichText* text = nullptr;
    std::vector<std::string> opened;
};

TEST_F(RichTextTest, ShowsTheTextAndItsLink) {
    EXPECT_EQ(text->getDisplayedText(),
              "Welcome Parents!\nPlease read the Privacy Policy.\nEnjoy and Thank You !!\n");
    ASSERT_EQ(text->getLinkAreas().size(), 1u);
    EXPECT_EQ(text->getLinkAreas()[0].url, "https://example.com/privacy-policy/");
    const engine::Size size = text->getContentSize();
    EXPECT_GT(size.height, 3 * 30.0f);  // three lines of size 30
    const Rect& link = text->getLinkAreas()[0].rect;
    EXPECT_GT(link.getMinX(), 0.0f);
    EXPECT_LE(link.getMaxX(), size.width);
    EXPECT_GE(link.getMinY(), size.height / 3 - 1);  // on the second of three lines
    EXPECT_LE(link.getMaxY(), size.height * 2 / 3 + 1);
}

TEST_F(RichTextTest, TouchOnTheLinkCallsTheHandler) {
    tap(linkCentre());
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy-policy/"});

    opened.clear();
    tap(text->convertToWorldSpace(Vec2(2, text->getContentSize().height - 2)));  // "Welcome"
    touch(engine::TouchPhase::Began, linkCentre());
    touch(engine::TouchPhase::Ended, Vec2(5, 5));  // slid off the link
    EXPECT_TRUE(opened.empty());
}

TEST_F(RichTextTest, WrapsAtTheContentWidth) {
    const float unwrappedHeight = text->getContentSize().height;
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(engine::Size(150, 0));
    EXPECT_EQ(text->getContentSize().width, 150.0f);
    EXPECT_GT(text->getContentSize().height, unwrappedHeight);
    for (const auto& link : text->getLinkAreas()) EXPECT_LE(link.rect.getMaxX(), 150.0f);
    stepFrames(1);
    tap(linkCentre());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RichTextTest, MarkupErrorIsLoggedAndTheTextBeforeItShown) {
    TraceCapture capture;
    auto broken = engine::RichText::createWithMarkup("<font size='20'>Hello <b>world</b></font>");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->getDisplayedText(), "Hello ");
    EXPECT_GT(broken->getContentSize().width, 0.0f);
    EXPECT_EQ(capture.matching({R"("kind": "log")", "markup"}).size(), 1u);
}

}  // namespace
