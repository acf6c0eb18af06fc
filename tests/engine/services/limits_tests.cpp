// The engine's limits on what files may ask of it: picture sides read from the header before
// decoding, a picture that failed tried once, quads drawn only over the target, particle values
// taken as what a screen can show, a particle system's drawing held to a frame's worth of pixels,
// font numbers and layout sums that cannot overflow, effect files by size and length, and files
// over their size limits said to be, with the limit.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <utility>

#include "engine/audio/audio_engine.h"
#include "engine/audio/mpeg_audio_length.h"
#include "engine/core/picture_header.h"
#include "engine/core/sprite.h"
#include "engine/parse/bitmap_font.h"
#include "engine/particles/particle_system.h"
#include "engine/text/bitmap_text_layout.h"
#include "engine/trace/trace.h"
#include "tests/engine/services/engine_test.h"
#include "tests/engine/services/temp_dir.h"
#include "tests/engine/services/trace_capture.h"
#include "tests/engine/services/wav_file.h"

namespace {

using engine::Vec2;

std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// The start of a PNG: signature and header chunk (the check reads no further).
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + std::string("\x08\x06\0\0\0", 5) + bigEndian(0, 4);
}

// A JPEG start: an application segment, then the frame header.
std::string jpegHeader(std::uint32_t width, std::uint32_t height) {
    const std::string app =
        "\xFF\xE0" + bigEndian(16, 2) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    return "\xFF\xD8" + app + "\xFF\xC0" + bigEndian(17, 2) + "\x08" + bigEndian(height, 2) +
           bigEndian(width, 2) + std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
}

// A BMP start with the 40-byte bitmap header; a negative height stores the rows top-down.
std::string bmpHeader(std::int32_t width, std::int32_t height) {
    return "BM" + littleEndian(0, 4) + littleEndian(0, 4) + littleEndian(54, 4) + littleEndian(40, 4) +
           littleEndian(static_cast<std::uint32_t>(width), 4) +
           littleEndian(static_cast<std::uint32_t>(height), 4) + littleEndian(1, 2) + littleEndian(32, 2);
}

TEST(PictureHeaderTest, SidesAndPixelsAreCheckedAtTheirEdges) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;  // a piece of it; null when the picture may be decoded
    };
    const Case cases[] = {
        {"png at both limits", pngHeader(4096, 1024), nullptr},
        {"png one column over", pngHeader(4097, 1), "4097 x 1 pixels, over the limit of 4096 a side"},
        {"png 2048 pixels over", pngHeader(2048, 2049), "2048 x 2049 pixels, over the limit"},
        {"png claiming 60000 x 60000", pngHeader(60000, 60000), "60000 x 60000 pixels"},
        {"png whose first chunk is no header", pngHeader(10, 10).replace(12, 4, "IDAT"),
         "PNG header is cut short"},
        {"png cut inside its header", pngHeader(10, 10).substr(0, 20), "PNG header is cut short"},
        {"jpeg within", jpegHeader(1600, 768), nullptr},
        {"jpeg over", jpegHeader(5000, 10), "5000 x 10 pixels"},
        {"jpeg whose height comes later", jpegHeader(100, 0), "JPEG header is cut short or broken"},
        {"bmp within, rows top-down", bmpHeader(100, -100), nullptr},
        {"bmp over, rows top-down", bmpHeader(10, -4097), "10 x 4097 pixels"},
        {"a GIF", std::string("GIF89a\x10\0\x10\0", 10), "not a PNG, JPEG or BMP picture"},
        {"empty", "", "not a PNG, JPEG or BMP picture"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = dir.write("p", c.bytes).string();
        const std::optional<std::string> problem = engine::pictureHeaderProblem(file);
        // Sides are given exactly for the pictures that may be decoded.
        const std::optional<engine::PictureSides> sides = engine::pictureSidesOf(file);
        EXPECT_EQ(sides.has_value(), !c.problem) << c.name;
        if (!c.problem) {
            EXPECT_FALSE(problem) << c.name << ": " << *problem;
        } else {
            ASSERT_TRUE(problem) << c.name;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << c.name << ": " << *problem;
        }
    }
    EXPECT_TRUE(engine::pictureHeaderProblem((dir / "absent.png").string()));
    EXPECT_FALSE(engine::pictureSidesOf((dir / "absent.png").string()));
    const auto sidesOf = [&dir](const std::string& bytes) {
        const std::optional<engine::PictureSides> sides =
            engine::pictureSidesOf(dir.write("s", bytes).string());
        return sides ? std::pair{sides->width, sides->height} : std::pair{-1, -1};
    };
    EXPECT_EQ(sidesOf(pngHeader(962, 680)), std::pair(962, 680));
    EXPECT_EQ(sidesOf(jpegHeader(1600, 768)), std::pair(1600, 768));
    EXPECT_EQ(sidesOf(bmpHeader(100, -50)), std::pair(100, 50));
}

class LimitsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::resourceFiles().addSearchPath(dir.path().string());
    }

    static std::string dataFile(const char* name) {
        std::ifstream in(std::string(QUILLORY_SERVICES_TEST_DATA) + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Steps frames, each drawn, and keeps the most any one of them drew.
    engine::DrawCounts drawFrames(int frames) {
        engine::DrawCounts most;
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            const engine::DrawCounts& drawn = director().getRenderer().getDrawCounts();
            most.quads = std::max(most.quads, drawn.quads);
            most.cells = std::max(most.cells, drawn.cells);
            most.leftOut = std::max(most.leftOut, drawn.leftOut);
        }
        return most;
    }

    TempDir dir;
    TraceCapture capture;
};

TEST_F(LimitsTest, APictureThatFailsIsDecodedAndToldOnce) {
    // A header of 1024 x 1024 whose data cannot make the picture.
    dir.write("lying.png", pngHeader(1024, 1024) + bigEndian(600, 4) + "IDAT" + std::string(600, '\x5a'));
    const engine::TextureCache::DecodeTally before = director().getTextureCache().getDecodeTally();
    auto sprite = engine::Sprite::create("spark.png");
    ASSERT_TRUE(sprite);
    sprite->setTexture("lying.png");
    scene().addChild(std::move(sprite));
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(director().getTextureCache().addImage("lying.png"), nullptr);
        stepFrames(1);
    }
    EXPECT_EQ(director().getTextureCache().getDecodeTally().files, before.files + 2)
        << "spark.png and lying.png";
    EXPECT_EQ(capture.matching({R"("kind": "log")", "lying.png"}).size(), 1u);
    EXPECT_TRUE(director().getTextureCache().hasFailed("lying.png"));
}

// Flat quads (no texture), in GL points of the 320 x 240 frame.
engine::Quad flatQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const engine::Color4B red(255, 0, 0, 255);
    return {engine::QuadVertex{a, {0, 1}, red}, engine::QuadVertex{b, {1, 1}, red},
            engine::QuadVertex{c, {1, 0}, red}, engine::QuadVertex{d, {0, 0}, red}};
}

TEST_F(LimitsTest, AHugeQuadIsDrawnOnlyWhereItCanShow) {
    engine::Renderer& renderer = director().getRenderer();
    struct Case {
        const char* name;
        engine::Quad quad;
        std::uint64_t mostCells;
        std::uint64_t leftOut;
    };
    const float huge = 1e9f;
    const Case cases[] = {
        // Cut to the frame and its margin of 512: 3 x 3 cells.
        {"upright, a billion points a side",
         flatQuad({-huge, -huge}, {huge, -huge}, {huge, huge}, {-huge, huge}), 9, 0},
        // Turned by a quarter of a right angle, its part over the frame is a turned square: 6 x 6.
        {"turned", flatQuad({160, -huge}, {huge, 160}, {160, huge}, {-huge, 160}), 36, 0},
        {"wholly off the frame", flatQuad({2e6f, 0}, {3e6f, 0}, {3e6f, 1e6f}, {2e6f, 1e6f}), 0, 0},
        // Its part over the frame is a sliver far longer than the frame: no bounded grid draws it.
        {"a sheared sliver",
         flatQuad({-huge, -huge}, {huge, huge}, {3 * huge + 1024, 3 * huge}, {huge + 1024, huge}), 0, 1},
        {"not a number", flatQuad({0, 0}, {std::nanf(""), 0}, {10, 10}, {0, 10}), 0, 0},
    };
    for (const Case& c : cases) {
        renderer.beginFrame();
        renderer.addQuad(nullptr, c.quad, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
        renderer.render();
        EXPECT_EQ(renderer.getDrawCounts().quads, 1u) << c.name;
        EXPECT_LE(renderer.getDrawCounts().cells, c.mostCells) << c.name;
        EXPECT_EQ(renderer.getDrawCounts().leftOut, c.leftOut) << c.name;
        if (c.mostCells > 0) {
            const engine::Image frame = renderer.captureFrame();
            EXPECT_EQ(framePixel(frame, Vec2(160, 120))[0], 255) << c.name;
        }
    }
    EXPECT_EQ(capture.matching({R"("kind": "log")", "left out"}).size(), 1u) << "said once for the run";
}

// gravity.plist with its numbers set to others.
std::string particleFile(std::initializer_list<std::pair<const char*, const char*>> values) {
    std::ifstream in(QUILLORY_SERVICES_TEST_DATA "/gravity.plist");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const auto& [key, value] : values) {
        const std::regex entry(std::string("(<key>") + key + "</key>\\s*<(?:real|integer)>)[^<]*");
        std::smatch found;
        if (std::regex_search(text, found, entry)) {
            text.replace(static_cast<std::size_t>(found.position(0)),
                         static_cast<std::size_t>(found.length(0)), found.str(1) + value);
        } else {
            text.insert(text.rfind("</dict>"),
                        std::string("<key>") + key + "</key><real>" + value + "</real>");
        }
    }
    return text;
}

TEST_F(LimitsTest, ParticleValuesBeyondAScreenAreTakenAsTheirLimits) {
    struct Case {
        const char* key;
        const char* value;
        float taken;  // what the config holds
        bool clamped;
    };
    const Case cases[] = {
        {"startParticleSize", "2048", 2048, false},      {"startParticleSize", "2049", 2048, true},
        {"startParticleSize", "1e9", 2048, true},        {"finishParticleSize", "1000000", 2048, true},
        {"maxParticles", "1000", 1000, false},           {"maxParticles", "1001", 1000, true},
        {"particleLifespan", "1e9", 60, true},           {"speed", "-1e9", -4096, true},
        {"sourcePositionVariancex", "4097", 4096, true}, {"gravityy", "1e9", 16384, true},
    };
    for (const Case& c : cases) {
        const engine::ParticleConfigRead read = engine::readParticleConfig(particleFile({{c.key, c.value}}));
        ASSERT_TRUE(read.config) << c.key << " " << c.value << ": " << read.error;
        const engine::ParticleConfig& config = *read.config;
        const std::map<std::string, float> held = {
            {"startParticleSize", config.startSize.value},
            {"finishParticleSize", config.finishSize.value},
            {"maxParticles", static_cast<float>(config.maxParticles)},
            {"particleLifespan", config.life.value},
            {"speed", config.speed.value},
            {"sourcePositionVariancex", config.positionVariance.x},
            {"gravityy", config.gravity.y},
        };
        EXPECT_EQ(held.at(c.key), c.taken) << c.key << " " << c.value;
        EXPECT_EQ(read.clamped.size(), c.clamped ? 1u : 0u) << c.key << " " << c.value;
    }
}

TEST_F(LimitsTest, AParticleSystemDrawsAtMostHalfTheFrameAFrame) {
    struct Case {
        const char* file;
        const char* size;
        std::size_t drawn;  // of the 1000 particles at the limit, what the budget holds
    };
    // On this 320 x 240 frame a system may cover half of a 1024 x 768 one, 393,216 pixels: a
    // particle of 2048 points counts as the 76,800 of the whole frame, one of 87 as 7,569.
    for (const Case& c : {Case{"giant.plist", "1e9", 5}, Case{"crowd.plist", "87", 51}}) {
        dir.write(c.file, particleFile({{"maxParticles", "1000000"},
                                        {"emissionRate", "1e9"},
                                        {"startParticleSize", c.size},
                                        {"finishParticleSize", c.size},
                                        {"particleLifespan", "1e9"},
                                        {"duration", "-1"}}));
        auto made = engine::ParticleSystem::create(c.file);
        ASSERT_TRUE(made);
        made->setPosition(160, 120);
        engine::ParticleSystem* system = scene().addChild(std::move(made));
        const engine::DrawCounts most = drawFrames(30);
        EXPECT_EQ(system->getParticleCount(), 1000u);
        EXPECT_LE(most.quads, c.drawn) << c.file;
        EXPECT_EQ(system->getLastFrameLeftOut(), 1000u - c.drawn) << c.file;
        EXPECT_EQ(
            capture.matching({R"("kind": "log")", c.file, "would cover more than half the frame"}).size(),
            1u);
        system->removeFromParent();
    }
    EXPECT_EQ(capture.matching({R"("kind": "log")", "giant.plist", "taken as the limits"}).size(), 1u);

    // Made again of the same file: nothing more is read or said.
    capture.clear();
    ASSERT_TRUE(engine::ParticleSystem::create("giant.plist"));
    EXPECT_TRUE(capture.matching({R"("kind": "log")"}).empty());
}

TEST(BitmapFontLimitsTest, NumbersBeyondAPagePictureAreRefused) {
    const std::string font = "info size=32\ncommon lineHeight=40 pages=1\npage id=0 file=\"a.png\"\n";
    struct Case {
        std::string line;
        const char* problem;  // null: accepted
    };
    const Case cases[] = {
        {"char id=65 xadvance=4096", nullptr},
        {"char id=65 xadvance=-4096", nullptr},
        {"char id=65 xadvance=4097", "xadvance 4097 is beyond the limit of 4096"},
        {"char id=65 xadvance=2000000000", "xadvance 2000000000 is beyond the limit of 4096"},
        {"char id=65 xoffset=2147483647", "xoffset 2147483647 is beyond the limit of 4096"},
        {"char id=65 width=4097", "width 4097 is beyond"},
        {"char id=65\nkerning first=65 second=65 amount=-5000", "amount -5000 is beyond"},
        {"char id=1114111", nullptr},
    };
    for (const Case& c : cases) {
        const engine::BitmapFontParse parsed = engine::parseBitmapFont(font + c.line + "\n");
        if (!c.problem) {
            EXPECT_TRUE(parsed.font) << c.line << ": " << parsed.error;
        } else {
            EXPECT_FALSE(parsed.font) << c.line;
            EXPECT_NE(parsed.error.find(c.problem), std::string::npos) << c.line << ": " << parsed.error;
        }
    }
    EXPECT_FALSE(engine::parseBitmapFont(font.substr(0, 12) + "\ncommon lineHeight=4097 pages=1\n").font);
}

// Each character at the largest advance, offset and kerning the reader allows, on a text long
// enough that its sums leave 32 bits far behind.
TEST(BitmapFontLimitsTest, LayoutSumsCannotOverflow) {
    const engine::BitmapFontParse parsed = engine::parseBitmapFont(
        "info size=32\ncommon lineHeight=4096 pages=1\npage id=0 file=\"a.png\"\n"
        "char id=65 width=4096 height=4096 xoffset=4096 yoffset=4096 xadvance=4096\n"
        "kerning first=65 second=65 amount=4096\n");
    ASSERT_TRUE(parsed.font) << parsed.error;
    const std::size_t characters = 600'000;  // 600000 x 8192 is past 2^32
    const engine::BitmapTextLayout layout = engine::layOutBitmapText(
        *parsed.font, std::string(characters, 'A') + "\nA", 1.0f, engine::TextHAlignment::Right);
    ASSERT_EQ(layout.glyphs.size(), characters + 1);
    // Each character after the first is kerned by 4096 and advanced by 4096; the last ends at its
    // offset plus its width.
    const double widest = static_cast<double>(characters) * 8192;
    EXPECT_FLOAT_EQ(layout.size.width, static_cast<float>(widest));
    EXPECT_FLOAT_EQ(layout.size.height, 2 * 4096.0f);
    EXPECT_GT(layout.glyphs.back().rect.origin.x, 0.0f)
        << "the short line is pushed right, not wrapped round";
}

TEST_F(LimitsTest, AFileOverItsLimitIsSaidToBeWithTheLimit) {
    const std::filesystem::path big = dir / "font.fnt";
    dir.write("font.fnt", "");
    std::filesystem::resize_file(big, 95u << 20);
    const engine::ResourceRead read = engine::resourceFiles().load("font.fnt", 1u << 20);
    EXPECT_FALSE(read.bytes);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.problem, "is 95.0 MB, over the limit of 1.0 MB");
    EXPECT_FALSE(engine::resourceFiles().load("absent.fnt").found);
    EXPECT_EQ(engine::overLimitText((1u << 20) + 1, 1u << 20),
              "is 1048577 bytes, over the limit of 1048576 bytes");
}

TEST_F(LimitsTest, EffectsOverTheirSizeOrLengthAreRefusedBeforeDecoding) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* problem;  // null: it plays
        const char* more = "";
    };
    std::string lying;  // the first frame's header gives the length of one copy
    while (lying.size() < std::size_t{400} * 1024) lying += dataFile("tone.mp3");
    const Case cases[] = {
        {"within.wav", makeWav(9.9), nullptr},
        {"long.wav", makeWav(10.1), "lasts 10.1 s, over the limit of 10 s"},
        {"lying.mp3", lying, "lasts 10", " s, over the limit of 10 s"},
        {"free.mp3", std::string("\xFF\xFB\x04\x00", 4) + std::string(400, '\0'), "free-format mp3"},
        {"huge.mp3", "", "is 100.0 MB, over the limit of 1.0 MB"},
    };
    for (const Case& c : cases) dir.write(c.file, c.bytes);
    std::filesystem::resize_file(dir / "huge.mp3", 100u << 20);
    engine::AudioEngine audio;
    for (const Case& c : cases) {
        capture.clear();
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_EQ(audio.playEffect(c.file) != 0, c.problem == nullptr) << c.file;
        }
        if (c.problem) {
            EXPECT_EQ(capture.matching({R"("kind": "log")", c.file, c.problem, c.more}).size(), 1u) << c.file;
        } else {
            EXPECT_TRUE(capture.matching({R"("kind": "log")"}).empty()) << c.file;
        }
    }
    // Only the one within the limits was kept: 9.9 s at the mixer's 44.1 kHz, 16-bit stereo.
    EXPECT_LE(audio.getDecodedEffectBytes(), 10u * 44100 * 4);
}

// The length of an mp3 is counted from its frames, so a first frame's header (a Xing or Info
// frame) that gives the length of the first copy alone cannot make a longer file pass.
TEST_F(LimitsTest, AnMp3IsAsLongAsItsFrames) {
    const std::string tone = dataFile("tone.mp3");  // 3.06 s
    const std::string tag = std::string("ID3\x04\0\0\0\0\0\x0A", 10) + std::string(10, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;
    };
    const Case cases[] = {
        {"once", tone, 3.06},
        {"after a tag", tag + tone, 3.06},
        {"three times over", tone + tone + tone, 3 * 3.06},
        {"with junk between", tone + std::string(500, '\x11') + tone, 2 * 3.06},
    };
    for (const Case& c : cases) {
        const engine::MpegAudioLength length = engine::mpegAudioLength(c.bytes);
        EXPECT_TRUE(length.isMpegAudio) << c.name;
        EXPECT_FALSE(length.freeFormat) << c.name;
        EXPECT_NEAR(length.seconds, c.seconds, 0.05 * c.seconds / 3.06) << c.name;
    }
    EXPECT_FALSE(engine::mpegAudioLength(makeWav(1.0)).isMpegAudio);
    EXPECT_FALSE(engine::mpegAudioLength("").isMpegAudio);
}

TEST(FailedWritesTest, ATraceThatCannotBeWrittenIsToldOnceAndRemembered) {
    ASSERT_TRUE(engine::Trace::openFile("/dev/full"));
    {
        TraceCapture capture;
        for (int i = 0; i < 3; ++i) engine::trace("scene", {{"screen", "MainScreen"}});
        EXPECT_EQ(capture.matching({R"("kind": "log")", "cannot write /dev/full"}).size(), 1u);
    }
    EXPECT_TRUE(engine::Trace::hasFailed());
    engine::Trace::close();
    EXPECT_TRUE(engine::Trace::hasFailed());
    ASSERT_TRUE(
        engine::Trace::openFile((std::filesystem::temp_directory_path() / "quillory-trace-ok").string()));
    EXPECT_FALSE(engine::Trace::hasFailed());
    engine::Trace::close();
}

TEST(FailedWritesTest, APictureThatCannotBeWrittenIsAFailure) {
    const engine::Image picture{2, 2, std::vector<std::uint8_t>(16, 200)};
    EXPECT_FALSE(engine::savePng(picture, "/dev/full"));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quillory-picture-ok.png";
    EXPECT_TRUE(engine::savePng(picture, file.string()));
    EXPECT_EQ(engine::loadImage(file.string()).rgba, picture.rgba);
    std::filesystem::remove(file);
}

}  // namespace
