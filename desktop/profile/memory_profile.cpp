#include "desktop/profile/memory_profile.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/texture.h"

namespace desktop {

namespace {

// One frame in this many reads the resident set: ten times a second at 60 frames a second.
constexpr std::uint64_t kFramesPerResidentRead = 6;

double mebibytes(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

MemoryProfile::MemoryProfile(Resident residentSize) : resident(std::move(residentSize)) {}

void MemoryProfile::frameDone(const std::string& screen, const engine::TextureCache& textures) {
    auto found = std::ranges::find(screens, screen, &Screen::name);
    // A screen's first frame is always read, however short its stay.
    const bool first = found == screens.end();
    if (first) found = screens.insert(screens.end(), Screen{screen});
    found->textures = std::max(found->textures, textures.getStoredBytes());
    cache = {textures.getStoredBytes(), std::max(cache.peak, textures.getPeakStoredBytes()),
             textures.getBudget(), textures.getTextureCount(), textures.getEvictions()};
    if (first || frames++ % kFramesPerResidentRead == 0)
        found->resident = std::max(found->resident, resident());
}

std::string MemoryProfile::report() const {
    std::string text = "memory: the most each screen held, resident set and texture cache, MiB\n";
    char line[256];
    for (const Screen& screen : screens) {
        std::snprintf(line, sizeof line, "  %-24s %7.1f %7.1f\n",
                      screen.name.empty() ? "(none)" : screen.name.c_str(), mebibytes(screen.resident),
                      mebibytes(screen.textures));
        text += line;
    }
    std::snprintf(line, sizeof line,
                  "texture cache: %.1f MiB at the end, %.1f MiB at most, budget %.1f MiB; %zu pictures held, "
                  "%llu let go\n",
                  mebibytes(cache.now), mebibytes(cache.peak), mebibytes(cache.budget), cache.pictures,
                  static_cast<unsigned long long>(cache.letGo));
    return text + line;
}

}  // namespace desktop
