// Particle files through a particle system: read, emitted, moved and drawn for a few frames on
// SDL's software renderer, whatever the file's numbers. What a frame draws is counted: no more
// quads than particles, and no more cells than the frame can show of each.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/director.h"
#include "engine/core/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// A turned quad cut to the frame and the margin of 512 pixels around it spans at most
// (320 + 240 + 4 x 512) pixels either way: 6 x 6 cells of 512.
constexpr std::uint64_t kMostCellsAQuad = 36;

// The frame the systems draw on, and the one picture their particles show.
void setUpOnce() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    FUZZ_CHECK(renderer != nullptr);
    engine::Director::getInstance().getRenderer().attach(renderer, kWidth, kHeight);
    const std::string picture = (std::filesystem::temp_directory_path() / "quillory-fuzz-spark.png").string();
    FUZZ_CHECK(engine::savePng({4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 200)}, picture));
    engine::setResourceResolver(
        [picture](const std::string&) { return std::optional<std::string>(picture); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUpOnce();
    engine::ParticleConfigRead read =
        engine::readParticleConfig(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.config) return 0;
    read.config->textureFile = "spark.png";
    const std::unique_ptr<engine::ParticleSystem> system =
        engine::createNode<engine::ParticleSystem>(*read.config);
    FUZZ_CHECK(system != nullptr);
    engine::Renderer& renderer = engine::Director::getInstance().getRenderer();
    const engine::AffineTransform place = engine::AffineTransform::translation(kWidth / 2.0f, kHeight / 2.0f);
    // Frames of 1/60 s, and one long one, as after the game comes back from the background.
    for (const float dt : {1.0f / 60, 1.0f / 60, 1.0f / 60, 0.5f, 1.0f / 60, 5.0f, 1.0f / 60}) {
        system->update(dt);
        FUZZ_CHECK(system->getParticleCount() <= static_cast<std::size_t>(read.config->maxParticles));
        renderer.beginFrame();
        system->draw(renderer, place);
        renderer.render();
        const engine::DrawCounts& drawn = renderer.getDrawCounts();
        FUZZ_CHECK(drawn.quads <= system->getParticleCount());
        FUZZ_CHECK(drawn.cells <= kMostCellsAQuad * drawn.quads);
    }
    return 0;
}
