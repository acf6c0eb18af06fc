#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/particles/particle_config.h"

namespace engine {

class Texture;

// A particle system from a particle file: it emits particles at its rate while it is active
// (for its duration, or until stopped), moves and fades them by the file's emitter mode, and
// draws each as a textured quad. Particles live in the system's own space, so they follow the
// system when it moves. Draws come from the engine's shared random generator.
class ParticleSystem : public Node {
  public:
    struct Particle {
        Vec2 position;
        float timeToLive = 0.0f;
        Color4F colour;
        Color4F colourPerSecond;
        float size = 0.0f;
        float sizePerSecond = 0.0f;
        float rotation = 0.0f;  // degrees, clockwise
        float rotationPerSecond = 0.0f;
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration = 0.0f;
        float tangentialAcceleration = 0.0f;
        // Radius mode (radians).
        float angle = 0.0f;
        float angularSpeed = 0.0f;
        float radius = 0.0f;
        float radiusPerSecond = 0.0f;
    };

    // Null (and one log line, the first time) when the file or its texture picture is missing, or
    // the file is malformed. The texture is looked up beside the file first, then by its name
    // alone. A file is read once.
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);

    // What a particle file gave, read once for every system made of it.
    struct FileRecord {
        ParticleConfig config;
        std::string texture;
        bool reportedLeftOut = false;
    };

    explicit ParticleSystem(ParticleConfig settings);
    bool init() override;

    // Stops emitting; the particles already out live out their lives.
    void stopSystem();
    // Starts emitting afresh (its duration counts from now); the particles out stay.
    void resetSystem();
    bool isActive() const { return active; }

    // When set, the system removes itself from its parent once it is stopped and all its
    // particles have died.
    void setAutoRemoveOnFinish(bool on) { autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove; }

    const ParticleConfig& getConfig() const { return config; }
    const std::string& getTextureFile() const { return textureFile; }
    std::size_t getParticleCount() const { return particles.size(); }
    const std::vector<Particle>& getParticles() const { return particles; }

    // A system covers at most half the frame's pixels a frame (of a 1024 x 768 frame on smaller
    // windows): at 1024 x 768 the game's own cover a twentieth (the main menu's sparkles), and two
    // fifths were every puff of the train's smoke at its largest at once. Particles beyond are not drawn that
    // frame (the first time, one log line says so), so that drawing a system costs no more than that whatever
    // its file says: on SDL's software renderer a frame of turned particle quads takes some 30 ms. The
    // particles the last draw left out for that:
    std::size_t getLastFrameLeftOut() const { return lastFrameLeftOut; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void emit(std::size_t count);
    void advance(Particle& particle, float dt) const;

    ParticleConfig config;
    std::string textureFile;
    std::string file;                  // the particle file, when made from one
    std::shared_ptr<Texture> texture;  // loaded at the first draw
    std::vector<Particle> particles;
    bool active = true;
    bool autoRemove = false;
    float elapsed = 0.0f;
    float emitCounter = 0.0f;
    std::size_t lastFrameLeftOut = 0;
    std::shared_ptr<FileRecord> record;  // null for a system made of a config alone
    bool reportedLeftOut = false;
};

}  // namespace engine
