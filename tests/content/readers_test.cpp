// The particle descriptions and the bitmap font read back through the engine's own readers.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/parse/bitmap_font.h"
#include "engine/particles/particle_config.h"
#include "tests/content/decoded_picture.h"
#include "tests/content/res_folder.h"

namespace content_tests {
namespace {

std::string readText(const std::string& name) {
    std::ifstream in(resFile(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ParticleFile {
    const char* name;
    bool forever;
};

TEST(Readers, ParticleFilesReadBackWithTheirPictures) {
    for (const ParticleFile& f : {ParticleFile{"mathsBGParticle.plist", true},
                                  {"connectPartical.plist", false},
                                  {"trainSmak.plist", true},
                                  {"mathsPlace.plist", false}}) {
        const engine::ParticleConfigRead read = engine::readParticleConfig(readText(f.name));
        ASSERT_TRUE(read.config) << f.name << ": " << read.error;
        const engine::ParticleConfig& config = *read.config;
        EXPECT_GT(config.maxParticles, 0) << f.name;
        EXPECT_GT(config.emissionRate, 0) << f.name;
        if (f.forever) {
            EXPECT_EQ(config.duration, -1) << f.name;
            // Enough particles for the rate over their lives, so the flow never runs dry.
            EXPECT_GE(config.maxParticles, config.emissionRate * config.life.value) << f.name;
        } else {
            // A burst: it emits briefly, and all its particles are out before it stops.
            EXPECT_GT(config.duration, 0) << f.name;
            EXPECT_GE(config.duration * config.emissionRate, config.maxParticles * 0.9) << f.name;
        }
        EXPECT_FALSE(DecodedPicture(resFile(config.textureFile)).empty()) << config.textureFile;
    }
}

TEST(Readers, TheCaptionFontHasEveryLetterOnItsPage) {
    const engine::BitmapFontParse parse = engine::parseBitmapFont(readText("font.fnt"));
    ASSERT_TRUE(parse.font) << parse.error;
    const engine::BitmapFontDescription& font = *parse.font;
    ASSERT_EQ(font.pages.size(), 1u);
    const DecodedPicture page(resFile(font.pages[0]));
    ASSERT_FALSE(page.empty());
    EXPECT_GE(font.size, 48);
    EXPECT_GT(font.lineHeight, font.base);
    // The captions ("A for Apple" ... "Twenty") are letters and spaces.
    std::string wanted = " ";
    for (char c = 'A'; c <= 'Z'; ++c) wanted += {c, static_cast<char>(c - 'A' + 'a')};
    for (char c : wanted) {
        const engine::BitmapGlyph* g = font.glyph(static_cast<char32_t>(c));
        ASSERT_NE(g, nullptr) << "no '" << c << "'";
        EXPECT_GT(g->xAdvance, 0) << c;
        if (c == ' ') continue;
        EXPECT_GT(g->width, 0) << c;
        EXPECT_LE(g->x + g->width, page.width()) << c;
        EXPECT_LE(g->y + g->height, page.height()) << c;
        // The glyph's picture is not blank.
        bool ink = false;
        for (int y = g->y; y < g->y + g->height && !ink; ++y)
            for (int x = g->x; x < g->x + g->width && !ink; ++x) ink = page.at(x, y).a > 200;
        EXPECT_TRUE(ink) << c;
    }
}

// The level complete board is 455 pixels wide; its caption is written at size 50 in its middle.
TEST(Readers, TheLongestCaptionsFitTheLevelCompleteBoard) {
    const engine::BitmapFontParse parse = engine::parseBitmapFont(readText("font.fnt"));
    ASSERT_TRUE(parse.font) << parse.error;
    const DecodedPicture board(resFile("level_completed_popUp.png"));
    for (const std::string caption : {"X for Xylophone", "I for Ice cream", "e for Elephant", "Seventeen"}) {
        int advance = 0;
        for (char c : caption) advance += parse.font->glyph(static_cast<char32_t>(c))->xAdvance;
        EXPECT_LE(advance * 50.0 / parse.font->size, board.width() - 40) << caption;
    }
}

}  // namespace
}  // namespace content_tests
