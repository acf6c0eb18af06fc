#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/render_command.h"

namespace engine {

class PlistValue;

// A value and how far each particle's own value may stray from it (uniformly, either way).
struct Varied {
    float value = 0.0f;
    float variance = 0.0f;
};

struct VariedColour {
    Color4F value;
    Color4F variance{0.0f, 0.0f, 0.0f, 0.0f};
};

enum class EmitterMode { Gravity, Radius };

// Everything a particle file says about a particle system. Angles in degrees, times in
// seconds, distances in points.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1.0f;     // -1: emits until stopped
    float emissionRate = 0.0f;  // particles a second
    EmitterMode mode = EmitterMode::Gravity;

    Varied angle;  // direction of emission, counter-clockwise from +x
    Varied life;
    Varied startSize;
    Varied finishSize;  // a value of -1: the start size throughout
    Varied startSpin;   // degrees, clockwise
    Varied finishSpin;
    VariedColour startColour;
    VariedColour finishColour;
    Vec2 positionVariance;

    // Gravity mode.
    Vec2 gravity;
    Varied speed;
    Varied radialAcceleration;
    Varied tangentialAcceleration;

    // Radius mode: particles circle the emitter while the radius runs from start to end.
    Varied startRadius;
    Varied endRadius;
    Varied rotatePerSecond;  // degrees a second, counter-clockwise

    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::string textureFile;
};

struct ParticleConfigRead {
    std::optional<ParticleConfig> config;
    std::string error;                 // why, when config is empty
    std::vector<std::string> clamped;  // the values taken as their limits ("startParticleSize 1e+09 to 2048")
};

// Reads the particle property-list format (keys "maxParticles", "emitterType", "gravityx",
// "startColorRed", "blendFuncSource", "textureFileName", ...). A file without a texture name,
// with no particles or a life of 0, with an unknown emitter type, blend factor or a value
// that is no number is malformed. Counts, sizes, lives, distances, speeds and accelerations
// beyond what a screen can show are taken as their limits (1000 particles, 2048 points, 60 s).
// Never throws.
ParticleConfigRead readParticleConfig(std::string_view plistText);

}  // namespace engine
