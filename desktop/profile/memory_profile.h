#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class TextureCache;
}

namespace desktop {

// The memory each screen held while it ran, at its highest: the process's resident set (read a
// few times a second of frames: reading it costs a system call) and the texture cache's pictures
// (every frame). With a report of the cache against its budget.
class MemoryProfile {
  public:
    using Resident = std::function<std::uint64_t()>;  // bytes

    explicit MemoryProfile(Resident residentSize);

    // At the end of each frame, with the screen that ran it.
    void frameDone(const std::string& screen, const engine::TextureCache& textures);
    std::string report() const;

  private:
    struct Screen {
        std::string name;
        std::uint64_t resident = 0;
        std::size_t textures = 0;
    };

    // The texture cache as the last frame left it (the program is torn down before the report).
    struct Cache {
        std::size_t now = 0, peak = 0, budget = 0, pictures = 0;
        std::uint64_t letGo = 0;
    };

    Resident resident;
    std::uint64_t frames = 0;
    Cache cache;
    std::vector<Screen> screens;  // in the order they first ran
};

}  // namespace desktop
