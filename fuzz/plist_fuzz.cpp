// The property-list reader and the particle files read through it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/parse/plist.h"
#include "engine/particles/particle_config.h"
#include "fuzz/fuzz_check.h"

namespace {

// Walks every value, asking each what a reader would ask.
void visit(const engine::PlistValue& value) {
    if (const auto* dict = value.dict()) {
        for (const auto& [key, entry] : *dict) {
            FUZZ_CHECK(value.find(key) == &entry);
            visit(entry);
        }
    } else if (const auto* array = value.array()) {
        for (const engine::PlistValue& item : *array) visit(item);
        FUZZ_CHECK(value.find("maxParticles") == nullptr);
    } else {
        (void)value.number();
        (void)value.string();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const engine::PlistParse parsed = engine::parsePlist(text);
    FUZZ_CHECK(parsed.root.has_value() == parsed.error.empty());
    if (parsed.root) visit(*parsed.root);

    const engine::ParticleConfigRead particles = engine::readParticleConfig(text);
    FUZZ_CHECK(particles.config.has_value() == particles.error.empty());
    if (particles.config) {
        // What the particle system sizes its buffers and its emission by.
        const engine::ParticleConfig& config = *particles.config;
        FUZZ_CHECK(config.maxParticles >= 1 && config.maxParticles <= 1000);
        FUZZ_CHECK(config.life.value > 0.0f && std::isfinite(config.life.value));
        FUZZ_CHECK(config.emissionRate >= 0.0f && std::isfinite(config.emissionRate));
        FUZZ_CHECK(!config.textureFile.empty());
        FUZZ_CHECK(parsed.root.has_value());
    }
    return 0;
}
