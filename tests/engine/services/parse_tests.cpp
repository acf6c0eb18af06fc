#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>

#include "engine/parse/bitmap_font.h"
#include "engine/parse/markup.h"
#include "engine/parse/plist.h"

namespace {

using engine::MarkupLineBreak;
using engine::MarkupText;

constexpr std::string_view kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>duration</key><real>-1</real>
    <key>maxParticles</key><integer>40</integer>
    <key>textureFileName</key><string>spark.png</string>
    <key>on</key><true/>
    <!-- a comment between entries -->
    <key>list</key><array><integer>1</integer><real>2.5e1</real><false/></array>
    <key>nested</key><dict><key>x</key><real> 3 </real></dict>
</dict>
</plist>)";

constexpr std::string_view kFont =
    R"(info face="Andika" size=-32 bold=0 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=40 base=30 scaleW=128 scaleH=128 pages=1 packed=0
page id=0 file="font 0.png"
chars count=2
char id=65   x=0    y=0    width=20   height=24   xoffset=1    yoffset=6    xadvance=22   page=0  chnl=15
char id=86   x=20   y=0    width=21   height=24   xoffset=0    yoffset=6    xadvance=21   page=0  chnl=15
kernings count=1
kerning first=65 second=86 amount=-3
)";

constexpr std::string_view kMarkup =
    "<font size='30' color='#000000'>Welcome &amp; hello<br/>read <a "
    "href='https://example.com/p?a=1&amp;b=2'>"
    "the policy</a>.<br/></font>";

// Every prefix, and every one of a few hundred single-byte corruptions, must parse without harm.
template <class Parse>
void survivesDamage(std::string_view valid, Parse parse) {
    for (std::size_t length = 0; length <= valid.size(); ++length) parse(valid.substr(0, length));
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string damaged(valid);
        damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
        parse(damaged);
    }
    for (int round = 0; round < 100; ++round) {
        std::string garbage(random() % 200, '\0');
        for (char& c : garbage) c = static_cast<char>(random() % 256);
        parse(garbage);
    }
}

TEST(PlistTest, ReadsEveryValueKind) {
    const engine::PlistParse parsed = engine::parsePlist(kPlist);
    ASSERT_TRUE(parsed.root) << parsed.error;
    const engine::PlistValue& root = *parsed.root;
    EXPECT_EQ(root.find("duration")->number(), -1.0);
    EXPECT_EQ(root.find("maxParticles")->number(), 40.0);
    EXPECT_EQ(*root.find("textureFileName")->string(), "spark.png");
    EXPECT_EQ(std::get<bool>(root.find("on")->data()), true);
    const auto* list = root.find("list")->array();
    ASSERT_TRUE(list && list->size() == 3);
    EXPECT_EQ((*list)[1].number(), 25.0);
    EXPECT_EQ(root.find("nested")->find("x")->number(), 3.0);
    EXPECT_EQ(root.find("absent"), nullptr);
    EXPECT_EQ(root.find("textureFileName")->number(), std::nullopt);
}

TEST(PlistTest, RefusesMalformedDocuments) {
    const std::string_view cases[] = {
        "",
        "not xml at all",
        "<dict><key>a</key><real>1</real></dict>",                         // no <plist>
        "<plist></plist>",                                                 // empty
        "<plist><dict><key>a</key></dict></plist>",                        // key without value
        "<plist><dict><real>1</real></dict></plist>",                      // value without key
        "<plist><dict><key>a</key><real>fast</real></dict></plist>",       // bad real
        "<plist><dict><key>a</key><real>nan</real></dict></plist>",        // not finite
        "<plist><dict><key>a</key><integer>1.5</integer></dict></plist>",  // bad integer
        "<plist><dict><key>a</key><colour/></dict></plist>",               // unknown element
        "<plist><dict><key>a</key><real>1</real>",                         // cut off
    };
    for (const std::string_view text : cases) {
        const engine::PlistParse parsed = engine::parsePlist(text);
        EXPECT_FALSE(parsed.root) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
}

TEST(PlistTest, RefusesNestingBeyondAnyRealFile) {
    std::string deep = "<plist>";
    for (int i = 0; i < 10000; ++i) deep += "<array>";
    for (int i = 0; i < 10000; ++i) deep += "</array>";
    deep += "</plist>";
    EXPECT_FALSE(engine::parsePlist(deep).root);
}

TEST(PlistTest, SurvivesTruncatedAndGarbageInput) {
    survivesDamage(kPlist, [](std::string_view text) { engine::parsePlist(text); });
}

TEST(BitmapFontTest, ReadsMetricsPagesGlyphsAndKerning) {
    const engine::BitmapFontParse parsed = engine::parseBitmapFont(kFont);
    ASSERT_TRUE(parsed.font) << parsed.error;
    const engine::BitmapFontDescription& font = *parsed.font;
    EXPECT_EQ(font.face, "Andika");
    EXPECT_EQ(font.size, 32);
    EXPECT_EQ(font.lineHeight, 40);
    EXPECT_EQ(font.base, 30);
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0], "font 0.png");
    const engine::BitmapGlyph* v = font.glyph(U'V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 20);
    EXPECT_EQ(v->width, 21);
    EXPECT_EQ(v->yOffset, 6);
    EXPECT_EQ(v->xAdvance, 21);
    EXPECT_EQ(font.glyph(U'Q'), nullptr);
    EXPECT_EQ(font.kerning(U'A', U'V'), -3);
    EXPECT_EQ(font.kerning(U'V', U'A'), 0);
}

TEST(BitmapFontTest, AcceptsWindowsLineEnds) {
    std::string crlf;
    for (const char c : kFont) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const engine::BitmapFontParse parsed = engine::parseBitmapFont(crlf);
    ASSERT_TRUE(parsed.font) << parsed.error;
    EXPECT_EQ(parsed.font->pages[0], "font 0.png");
}

TEST(BitmapFontTest, RefusesUnusableFonts) {
    const std::string common =
        "info size=32\ncommon lineHeight=40 base=30 pages=1\npage id=0 file=\"a.png\"\n";
    const std::string cases[] = {
        "",
        "common lineHeight=40 pages=1\npage id=0 file=\"a.png\"\nchar id=65\n",  // no info
        "info size=32\npage id=0 file=\"a.png\"\nchar id=65\n",                  // no common
        "info size=32\ncommon lineHeight=40\nchar id=65\n",                      // no page
        common,                                                                  // no chars
        common + "char id=65 page=1\n",                                          // page that does not exist
        common + "char id=65 width=ten\n",                                       // bad number
        common + "char id=65 width=99999999999999999999\n",                      // overflow
        common + "char id=-4\n",                                                 // bad id
        common + "char id=65 x=-1\n",                                            // negative rectangle
        "info size=32\ncommon lineHeight=40 pages=2\npage id=0 file=\"a.png\"\nchar id=65\n",  // page count
        "info size=32\ncommon lineHeight=40 pages=1\npage id=100000 file=\"a.png\"\nchar id=65\n",
    };
    for (const std::string& text : cases) {
        const engine::BitmapFontParse parsed = engine::parseBitmapFont(text);
        EXPECT_FALSE(parsed.font) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
}

TEST(BitmapFontTest, SurvivesTruncatedAndGarbageInput) {
    survivesDamage(kFont, [](std::string_view text) { engine::parseBitmapFont(text); });
}

TEST(MarkupTest, ReadsStyledTextBreaksAndLinks) {
    const engine::MarkupParse parsed = engine::parseMarkup(kMarkup);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    engine::MarkupStyle body;
    body.fontSize = 30.0f;
    body.colour = engine::Color4B(0, 0, 0, 255);
    engine::MarkupStyle link = body;
    link.href = "https://example.com/p?a=1&b=2";
    const std::vector<engine::MarkupElement> expected = {
        MarkupText{"Welcome & hello", body}, MarkupLineBreak{body}, MarkupText{"read ", body},
        MarkupText{"the policy", link},      MarkupText{".", body}, MarkupLineBreak{body},
    };
    EXPECT_EQ(parsed.elements, expected);
}

TEST(MarkupTest, InnerStylesOverrideOuterOnesAndEndWithTheirElement) {
    const engine::MarkupParse parsed =
        engine::parseMarkup("plain<font size='20'>a<font color='#ff000080'>b</font>c</font>&#x1F600;&#65;");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.elements.size(), 5u);
    const auto text = [&](std::size_t i) { return std::get<MarkupText>(parsed.elements[i]); };
    EXPECT_EQ(text(0).style, engine::MarkupStyle{});
    EXPECT_EQ(text(1).style.fontSize, 20.0f);
    EXPECT_EQ(text(2).style.fontSize, 20.0f);
    EXPECT_EQ(text(2).style.colour, engine::Color4B(255, 0, 0, 128));
    EXPECT_EQ(text(3).style.colour, std::nullopt);
    EXPECT_EQ(text(4).text,
              "\xF0\x9F\x98\x80"
              "A");
}

TEST(MarkupTest, StopsAtAnErrorAndKeepsWhatCameBefore) {
    struct Case {
        std::string_view markup;
        std::string_view keptText;  // all text elements joined
    };
    const Case cases[] = {
        {"<font size='30'>Hello <b>bold</b></font>", "Hello "},  // unknown element
        {"<font size='30'>Hello</a> rest", "Hello"},             // mismatched close
        {"<font size='30'>Hello", "Hello"},                      // never closed
        {"<font size='big'>Hello</font>", ""},                   // bad size
        {"<font color='red'>Hello</font>", ""},                  // bad colour
        {"Tom &amp Jerry", "Tom "},                              // entity without ';'
        {"a &bogus; b", "a "},                                   // unknown entity
        {"x <a href='y>z</a>", "x "},                            // cut-off attribute value
        {"x <a href=y>z</a>", "x "},                             // unquoted value
        {"x <", "x "},                                           // cut-off element
        {"one<br>two</br>", "onetwo"},                           // </br> closes nothing
    };
    for (const Case& c : cases) {
        const engine::MarkupParse parsed = engine::parseMarkup(c.markup);
        EXPECT_FALSE(parsed.error.empty()) << c.markup;
        std::string kept;
        for (const auto& element : parsed.elements) {
            if (const auto* text = std::get_if<MarkupText>(&element)) kept += text->text;
        }
        EXPECT_EQ(kept, c.keptText) << c.markup;
    }
}

TEST(MarkupTest, RefusesNestingBeyondAnyRealText) {
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<font size='1'>";
    EXPECT_FALSE(engine::parseMarkup(deep).error.empty());
}

TEST(MarkupTest, SurvivesTruncatedAndGarbageInput) {
    survivesDamage(kMarkup, [](std::string_view text) { engine::parseMarkup(text); });
}

}  // namespace
