#include "engine/particles/particle_config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/parse/plist.h"

namespace engine {

namespace {

// What a screen can show, with room to spare over the game's own files (60 particles of at most
// 130 points, living 9 s, thrown at 290 points a second from up to 512 points away). A value
// beyond its limit is taken as the limit, and said. Sizes and counts bound what a system costs to
// draw; times, distances, speeds and accelerations keep every particle's place a finite number.
struct ValueLimit {
    std::string_view key;
    float most;  // the largest magnitude
};
constexpr float kMostParticles = 1000.0f;
constexpr float kLargestSize = 2048.0f;
constexpr float kFarthest = 4096.0f;
constexpr float kLongestLife = 60.0f;
constexpr float kFastest = 4096.0f;
constexpr float kStrongestPull = 16384.0f;
constexpr std::array kValueLimits = {
    ValueLimit{"maxParticles", kMostParticles},
    ValueLimit{"particleLifespan", kLongestLife},
    ValueLimit{"particleLifespanVariance", kLongestLife},
    ValueLimit{"startParticleSize", kLargestSize},
    ValueLimit{"startParticleSizeVariance", kLargestSize},
    ValueLimit{"finishParticleSize", kLargestSize},
    ValueLimit{"finishParticleSizeVariance", kLargestSize},
    ValueLimit{"sourcePositionVariancex", kFarthest},
    ValueLimit{"sourcePositionVariancey", kFarthest},
    ValueLimit{"maxRadius", kFarthest},
    ValueLimit{"maxRadiusVariance", kFarthest},
    ValueLimit{"minRadius", kFarthest},
    ValueLimit{"minRadiusVariance", kFarthest},
    ValueLimit{"speed", kFastest},
    ValueLimit{"speedVariance", kFastest},
    ValueLimit{"gravityx", kStrongestPull},
    ValueLimit{"gravityy", kStrongestPull},
    ValueLimit{"radialAcceleration", kStrongestPull},
    ValueLimit{"radialAccelVariance", kStrongestPull},
    ValueLimit{"tangentialAcceleration", kStrongestPull},
    ValueLimit{"tangentialAccelVariance", kStrongestPull},
};

std::optional<float> limitOf(std::string_view key) {
    const auto* const found = std::ranges::find(kValueLimits, key, &ValueLimit::key);
    if (found == kValueLimits.end()) return std::nullopt;
    return found->most;
}

ParticleConfigRead malformed(std::string why) {
    return {std::nullopt, std::move(why), {}};
}

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Blend factors as the format writes them: the GL enumeration values.
std::optional<BlendFactor> blendFactorOf(double code) {
    switch (static_cast<int>(code)) {
        case 0:
            return BlendFactor::Zero;
        case 1:
            return BlendFactor::One;
        case 0x300:
            return BlendFactor::SrcColor;
        case 0x301:
            return BlendFactor::OneMinusSrcColor;
        case 0x302:
            return BlendFactor::SrcAlpha;
        case 0x303:
            return BlendFactor::OneMinusSrcAlpha;
        case 0x304:
            return BlendFactor::DstAlpha;
        case 0x305:
            return BlendFactor::OneMinusDstAlpha;
        case 0x306:
            return BlendFactor::DstColor;
        case 0x307:
            return BlendFactor::OneMinusDstColor;
        default:
            return std::nullopt;
    }
}

class ConfigReader {
  public:
    explicit ConfigReader(const PlistValue& plist) : root(plist) {}

    // The number under key; `fallback` when absent (or, with required, an error).
    float number(std::string_view key, float fallback = 0.0f, bool required = false) {
        const PlistValue* value = root.find(key);
        if (!value) {
            if (required) fail("no " + std::string(key));
            return fallback;
        }
        const std::optional<double> number = value->number();
        if (!number || !std::isfinite(*number) || std::abs(*number) > 1e9) {
            fail(std::string(key) + " is not a number");
            return fallback;
        }
        if (const std::optional<float> most = limitOf(key); most && std::abs(*number) > *most) {
            const float limited = std::copysign(*most, static_cast<float>(*number));
            clamped.push_back(std::string(key) + " " + shortNumber(*number) + " to " + shortNumber(limited));
            return limited;
        }
        return static_cast<float>(*number);
    }

    Varied varied(std::string_view key, std::string_view varianceKey, float fallback = 0.0f,
                  bool required = false) {
        return {number(key, fallback, required), number(varianceKey)};
    }

    Color4F colour(std::string_view prefix, Color4F fallback) {
        const std::string name(prefix);
        return {number(name + "Red", fallback.r), number(name + "Green", fallback.g),
                number(name + "Blue", fallback.b), number(name + "Alpha", fallback.a)};
    }

    bool has(std::string_view key) const { return root.find(key) != nullptr; }

    std::string text(std::string_view key) {
        const PlistValue* value = root.find(key);
        if (value && value->string()) return *value->string();
        return {};
    }

    void fail(std::string reason) {
        if (firstError.empty()) firstError = std::move(reason);
    }
    const std::string& error() const { return firstError; }
    std::vector<std::string> takeClamped() { return std::move(clamped); }

  private:
    const PlistValue& root;
    std::string firstError;
    std::vector<std::string> clamped;
};

}  // namespace

ParticleConfigRead readParticleConfig(std::string_view plistText) {
    const PlistParse parsed = parsePlist(plistText);
    if (!parsed.root) return malformed(parsed.error);
    if (!parsed.root->dict()) return malformed("the file holds no dictionary");

    ConfigReader read(*parsed.root);
    ParticleConfig config;
    const float maxParticles = read.number("maxParticles", 0.0f, true);
    config.maxParticles = static_cast<int>(maxParticles);
    config.duration = read.number("duration", -1.0f);
    const float emitterType = read.number("emitterType");
    config.angle = read.varied("angle", "angleVariance");
    config.life = read.varied("particleLifespan", "particleLifespanVariance", 0.0f, true);
    config.startSize = read.varied("startParticleSize", "startParticleSizeVariance", 0.0f, true);
    config.finishSize = read.varied("finishParticleSize", "finishParticleSizeVariance", -1.0f);
    config.startSpin = read.varied("rotationStart", "rotationStartVariance");
    config.finishSpin = read.varied("rotationEnd", "rotationEndVariance");
    config.startColour.value = read.colour("startColor", Color4F(1, 1, 1, 1));
    config.startColour.variance = read.colour("startColorVariance", Color4F(0, 0, 0, 0));
    config.finishColour.value = read.colour("finishColor", config.startColour.value);
    config.finishColour.variance = read.colour("finishColorVariance", Color4F(0, 0, 0, 0));
    config.positionVariance =
        Vec2(read.number("sourcePositionVariancex"), read.number("sourcePositionVariancey"));

    config.gravity = Vec2(read.number("gravityx"), read.number("gravityy"));
    config.speed = read.varied("speed", "speedVariance");
    config.radialAcceleration = read.varied("radialAcceleration", "radialAccelVariance");
    config.tangentialAcceleration = read.varied("tangentialAcceleration", "tangentialAccelVariance");

    config.startRadius = read.varied("maxRadius", "maxRadiusVariance");
    config.endRadius = read.varied("minRadius", "minRadiusVariance");
    config.rotatePerSecond = read.varied("rotatePerSecond", "rotatePerSecondVariance");

    const float blendSource = read.number("blendFuncSource", 0x302);
    const float blendDestination = read.number("blendFuncDestination", 0x303);
    config.textureFile = read.text("textureFileName");
    // Without a rate of its own, a system emits just fast enough to keep all its particles alive.
    const bool hasRate = read.has("emissionRate");
    config.emissionRate = hasRate ? read.number("emissionRate") : 0.0f;
    if (!read.error().empty()) return malformed(read.error());
    if (!hasRate) config.emissionRate = maxParticles / std::max(config.life.value, 1e-3f);

    if (config.maxParticles < 1 || maxParticles != std::floor(maxParticles)) {
        return malformed("maxParticles out of range");
    }
    if (emitterType != 0.0f && emitterType != 1.0f) return malformed("unknown emitterType");
    config.mode = emitterType == 0.0f ? EmitterMode::Gravity : EmitterMode::Radius;
    if (config.life.value <= 0.0f) return malformed("particleLifespan is not positive");
    if (config.duration < 0.0f && config.duration != -1.0f) return malformed("duration is negative");
    if (config.startSize.value < 0.0f ||
        (config.finishSize.value < 0.0f && config.finishSize.value != -1.0f)) {
        return malformed("negative particle size");
    }
    const auto source = blendFactorOf(blendSource);
    const auto destination = blendFactorOf(blendDestination);
    if (!source || !destination) return malformed("unknown blend factor");
    config.blend = BlendFunc{*source, *destination};
    if (config.textureFile.empty()) return malformed("no textureFileName");
    if (config.emissionRate < 0.0f) return malformed("emissionRate is negative");
    return {std::move(config), {}, read.takeClamped()};
}

}  // namespace engine
