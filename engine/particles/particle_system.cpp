#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/core/director.h"
#include "engine/core/resources.h"
#include "engine/files/resource_files.h"
#include "engine/random/random.h"
#include "engine/text/picture_quad.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Particles keep their size in points on every window, so on a small one the game's own cover
// more of the frame (the main menu's sparkles two thirds of 320 x 240): a system may always
// cover half of a frame this large.
constexpr double kSmallestBudgetFrame = 1024.0 * 768.0;
// A particle file holds some 40 values in 4 KB.
constexpr std::size_t kLargestParticleFile = 1u << 20;

// A uniform draw in [-1, 1] from the shared engine.
float spread() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(randomEngine());
}

float drawn(const Varied& varied) {
    return varied.value + varied.variance * spread();
}

Color4F drawn(const VariedColour& colour) {
    const auto channel = [](float value, float variance) {
        return std::clamp(value + variance * spread(), 0.0f, 1.0f);
    };
    return {channel(colour.value.r, colour.variance.r), channel(colour.value.g, colour.variance.g),
            channel(colour.value.b, colour.variance.b), channel(colour.value.a, colour.variance.a)};
}

std::string textureFileFor(const std::string& plistFile, const std::string& texture) {
    const std::size_t slash = plistFile.rfind('/');
    if (slash != std::string::npos) {
        std::string beside = plistFile.substr(0, slash + 1) + texture;
        if (resolveResource(beside)) return beside;
    }
    return texture;
}

// The config of a particle file and the picture its particles show; nothing when the file cannot
// be used (the log line says why).
std::shared_ptr<ParticleSystem::FileRecord> readParticleFile(const std::string& plistFile) {
    const ResourceRead text = resourceFiles().load(plistFile, kLargestParticleFile);
    if (!text.bytes) {
        logText(text.found ? "particles: " + plistFile + " " + text.problem
                           : "particles: cannot find " + plistFile);
        return nullptr;
    }
    ParticleConfigRead read = readParticleConfig(*text.bytes);
    if (!read.config) {
        logText("particles: " + plistFile + " is malformed: " + read.error);
        return nullptr;
    }
    if (!read.clamped.empty()) {
        std::string taken;
        for (const std::string& value : read.clamped) taken += (taken.empty() ? "" : ", ") + value;
        logText("particles: " + plistFile +
                " asks for more than a screen can show; taken as the limits: " + taken);
    }
    std::string texture = textureFileFor(plistFile, read.config->textureFile);
    if (!resolveResource(texture)) {
        logText("particles: cannot find texture " + texture + " of " + plistFile);
        return nullptr;
    }
    return std::make_shared<ParticleSystem::FileRecord>(
        ParticleSystem::FileRecord{std::move(*read.config), std::move(texture), false});
}

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    const std::optional<std::string> path = resolveResource(plistFile);
    if (!path) {
        logText("particles: cannot find " + plistFile);
        return nullptr;
    }
    // Read once for the file it was found in: a burst made again and again (each pair joined in the
    // matching game makes one) reads nothing more, and a file's problems are told once.
    static std::map<std::string, std::shared_ptr<FileRecord>> files;
    auto found = files.find(*path);
    if (found == files.end()) found = files.emplace(*path, readParticleFile(plistFile)).first;
    if (!found->second) return nullptr;
    auto system = createNode<ParticleSystem>(found->second->config);
    if (!system) return nullptr;
    system->textureFile = found->second->texture;
    system->record = found->second;
    system->file = plistFile;
    return system;
}

ParticleSystem::ParticleSystem(ParticleConfig settings)
    : config(std::move(settings)), textureFile(config.textureFile) {
    particles.reserve(static_cast<std::size_t>(config.maxParticles));
}

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    scheduleUpdate();
    return true;
}

void ParticleSystem::stopSystem() {
    active = false;
    emitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
    active = true;
    elapsed = 0.0f;
    emitCounter = 0.0f;
}

void ParticleSystem::update(float dt) {
    if (active) {
        const std::size_t room = static_cast<std::size_t>(config.maxParticles) - particles.size();
        if (room > 0) {
            emitCounter += dt * config.emissionRate;
            const auto due = static_cast<std::size_t>(emitCounter);
            emit(std::min(due, room));
            emitCounter -= static_cast<float>(due);
        }
        elapsed += dt;
        if (config.duration != -1.0f && elapsed >= config.duration) stopSystem();
    }

    for (Particle& particle : particles) advance(particle, dt);
    std::erase_if(particles, [](const Particle& particle) { return particle.timeToLive <= 0.0f; });

    if (!active && particles.empty() && autoRemove && getParent()) removeFromParent();
}

void ParticleSystem::emit(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Particle particle;
        particle.timeToLive = drawn(config.life);
        if (particle.timeToLive <= 0.0f) continue;
        const float life = particle.timeToLive;
        particle.position = Vec2(config.positionVariance.x * spread(), config.positionVariance.y * spread());

        particle.colour = drawn(config.startColour);
        const Color4F end = drawn(config.finishColour);
        particle.colourPerSecond = {(end.r - particle.colour.r) / life, (end.g - particle.colour.g) / life,
                                    (end.b - particle.colour.b) / life, (end.a - particle.colour.a) / life};

        particle.size = std::max(0.0f, drawn(config.startSize));
        const float endSize =
            config.finishSize.value == -1.0f ? particle.size : std::max(0.0f, drawn(config.finishSize));
        particle.sizePerSecond = (endSize - particle.size) / life;

        particle.rotation = drawn(config.startSpin);
        particle.rotationPerSecond = (drawn(config.finishSpin) - particle.rotation) / life;

        const float direction = drawn(config.angle) * kRadiansPerDegree;
        if (config.mode == EmitterMode::Gravity) {
            particle.velocity = Vec2(std::cos(direction), std::sin(direction)) * drawn(config.speed);
            particle.radialAcceleration = drawn(config.radialAcceleration);
            particle.tangentialAcceleration = drawn(config.tangentialAcceleration);
        } else {
            particle.angle = direction;
            particle.radius = drawn(config.startRadius);
            particle.radiusPerSecond = (drawn(config.endRadius) - particle.radius) / life;
            particle.angularSpeed = drawn(config.rotatePerSecond) * kRadiansPerDegree;
            particle.position = Vec2(std::cos(particle.angle), std::sin(particle.angle)) * particle.radius;
        }
        particles.push_back(particle);
    }
}

void ParticleSystem::advance(Particle& particle, float dt) const {
    particle.timeToLive -= dt;
    if (particle.timeToLive <= 0.0f) return;
    if (config.mode == EmitterMode::Gravity) {
        // Radial acceleration pushes away from the emitter, tangential turns around it.
        const Vec2 outward = particle.position.normalized();
        const Vec2 around(-outward.y, outward.x);
        const Vec2 acceleration =
            outward * particle.radialAcceleration + around * particle.tangentialAcceleration + config.gravity;
        particle.velocity += acceleration * dt;
        particle.position += particle.velocity * dt;
    } else {
        particle.angle += particle.angularSpeed * dt;
        particle.radius += particle.radiusPerSecond * dt;
        particle.position = Vec2(std::cos(particle.angle), std::sin(particle.angle)) * particle.radius;
    }
    particle.colour.r += particle.colourPerSecond.r * dt;
    particle.colour.g += particle.colourPerSecond.g * dt;
    particle.colour.b += particle.colourPerSecond.b * dt;
    particle.colour.a += particle.colourPerSecond.a * dt;
    particle.size = std::max(0.0f, particle.size + particle.sizePerSecond * dt);
    particle.rotation += particle.rotationPerSecond * dt;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    lastFrameLeftOut = 0;
    if (particles.empty()) return;
    // Held while the system lives: the cache lets go only of pictures nothing shows.
    if (!texture) texture = Director::getInstance().getTextureCache().addImage(textureFile);
    const std::shared_ptr<Texture>& picture = texture;
    if (!picture) return;
    const Color4B tint = tintOf(*this);
    // What one point of particle covers in the frame, in pixels, and what the frame holds.
    const double pixelsPerPoint = renderer.getPixelsPerPoint();
    const double pixelsPerSquarePoint =
        std::abs(double{nodeToWorld.a} * nodeToWorld.d - double{nodeToWorld.b} * nodeToWorld.c) *
        pixelsPerPoint * pixelsPerPoint;
    const double framePixels = static_cast<double>(renderer.getFramePixelsWide()) *
                               static_cast<double>(renderer.getFramePixelsHigh());
    double budget = std::max(framePixels, kSmallestBudgetFrame) / 2.0;
    for (const Particle& particle : particles) {
        // A particle covers no more of the frame than the frame itself.
        const double covers =
            std::min(double{particle.size} * particle.size * pixelsPerSquarePoint, framePixels);
        if (covers > budget) {
            ++lastFrameLeftOut;
            continue;
        }
        budget -= covers;
        const float half = particle.size / 2.0f;
        const AffineTransform place = AffineTransform::translation(particle.position.x, particle.position.y) *
                                      AffineTransform::rotationClockwise(particle.rotation);
        const std::array<Vec2, 4> corners = {place.apply(Vec2(-half, -half)), place.apply(Vec2(half, -half)),
                                             place.apply(Vec2(half, half)), place.apply(Vec2(-half, half))};
        const Color4B own = particle.colour.toColor4B();
        const auto times = [](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
        };
        const Color4B colour(times(own.r, tint.r), times(own.g, tint.g), times(own.b, tint.b),
                             times(own.a, tint.a));
        renderer.addQuad(picture, pictureQuad(nodeToWorld, corners, Rect(0, 0, 1, 1), colour), config.blend);
    }
    // Told once for the file, whatever number of systems are made of it.
    bool& reported = record ? record->reportedLeftOut : reportedLeftOut;
    if (lastFrameLeftOut > 0 && !reported) {
        reported = true;
        log("particles: %s would cover more than half the frame; %zu of its %zu particles are not drawn",
            file.c_str(), lastFrameLeftOut, particles.size());
    }
}

}  // namespace engine
