#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/random/random.h"
#include "tests/engine/services/engine_test.h"
#include "tests/engine/services/temp_dir.h"
#include "tests/engine/services/trace_capture.h"

namespace {

using engine::Vec2;

class ParticleTest : public EngineTest {
  protected:
    engine::ParticleSystem* add(const char* file) {
        auto made = engine::ParticleSystem::create(file);
        if (!made) return nullptr;
        made->setPosition(160, 120);
        made->setAutoRemoveOnFinish(true);
        return scene().addChild(std::move(made), 0, 77);
    }
};

// Both files emit for 0.5 s; their particles live 1 s.
TEST_F(ParticleTest, EachEmitterModeEmitsThenDiesAndRemovesItself) {
    struct Case {
        const char* file;
        engine::EmitterMode mode;
    };
    for (const Case& c : {Case{"gravity.plist", engine::EmitterMode::Gravity},
                          Case{"radius.plist", engine::EmitterMode::Radius}}) {
        engine::ParticleSystem* system = add(c.file);
        ASSERT_NE(system, nullptr) << c.file;
        EXPECT_EQ(system->getConfig().mode, c.mode);
        stepSeconds(0.25f);
        EXPECT_GT(system->getParticleCount(), 0u) << c.file;
        EXPECT_TRUE(system->isActive());
        stepSeconds(0.5f);
        EXPECT_FALSE(system->isActive()) << c.file;  // its duration is over
        EXPECT_GT(system->getParticleCount(), 0u) << c.file;
        ASSERT_EQ(scene().getChildByTag(77), system);
        stepSeconds(1.0f);
        EXPECT_EQ(scene().getChildByTag(77), nullptr) << c.file;
        stepFrames(1);
    }
}

TEST_F(ParticleTest, ParticlesMoveByTheirEmitterMode) {
    engine::ParticleSystem* falling = add("gravity.plist");
    engine::ParticleSystem* circling = add("radius.plist");
    stepSeconds(0.4f);
    // Gravity -100 and no speed: every particle has fallen from the emitter.
    for (const auto& particle : falling->getParticles()) EXPECT_LT(particle.position.y, 0.0f);
    EXPECT_NEAR(falling->getParticles().front().position.x, 0.0f, 1e-4f);
    // Start and end radius 50: every particle stays on the circle.
    for (const auto& particle : circling->getParticles())
        EXPECT_NEAR(particle.position.length(), 50.0f, 1e-3f);
    EXPECT_LE(falling->getParticleCount(), 30u);
}

TEST_F(ParticleTest, StoppedAtOnceAGradualSystemShowsNothing) {
    engine::ParticleSystem* system = add("gravity.plist");
    system->stopSystem();
    stepFrames(1);
    EXPECT_EQ(scene().getChildByTag(77), nullptr);  // nothing to wait for: removed at once
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    const auto firstPositions = [this] {
        engine::reseedRandom(5);
        engine::ParticleSystem* system = add("radius.plist");
        stepSeconds(0.3f);
        std::vector<Vec2> positions;
        for (const auto& particle : system->getParticles()) positions.push_back(particle.position);
        system->removeFromParent();
        stepFrames(1);
        return positions;
    };
    const std::vector<Vec2> first = firstPositions();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(firstPositions(), first);
}

TEST_F(ParticleTest, DrawsTexturedQuadsInTheirColour) {
    add("gravity.plist");
    stepSeconds(0.1f);
    const engine::Image frame = director().getRenderer().captureFrame();
    const std::uint8_t* atEmitter = framePixel(frame, Vec2(160, 118));
    EXPECT_GT(atEmitter[0], 100);  // red particles, additive on black
    EXPECT_LT(atEmitter[1], 30);
}

TEST_F(ParticleTest, MissingOrMalformedFilesYieldNoSystem) {
    TempDir dir;
    const std::string valid = [] {
        std::ifstream in(QUILLORY_SERVICES_TEST_DATA "/gravity.plist");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    dir.write("not_xml.plist", "just words");
    dir.write("cut.plist", valid.substr(0, valid.size() / 2));
    dir.write("no_texture.plist", replaced("<key>textureFileName</key><string>spark.png</string>", ""));
    dir.write("missing_texture.plist", replaced("spark.png", "gone.png"));
    dir.write("bad_mode.plist",
              replaced("<key>emitterType</key><real>0</real>", "<key>emitterType</key><real>7</real>"));
    dir.write("no_life.plist", replaced("<key>particleLifespan</key><real>1</real>",
                                        "<key>particleLifespan</key><real>0</real>"));
    dir.write("bad_blend.plist", replaced("<integer>770</integer>", "<integer>12</integer>"));
    dir.write("text_number.plist", replaced("<real>30</real>", "<string>thirty</string>"));
    engine::resourceFiles().addSearchPath(dir.path().string());

    for (const char* file :
         {"absent.plist", "not_xml.plist", "cut.plist", "no_texture.plist", "missing_texture.plist",
          "bad_mode.plist", "no_life.plist", "bad_blend.plist", "text_number.plist"}) {
        TraceCapture capture;
        EXPECT_FALSE(engine::ParticleSystem::create(file)) << file;
        EXPECT_EQ(capture.matching({R"("kind": "log")", file}).size(), 1u) << file;
    }
}

}  // namespace
