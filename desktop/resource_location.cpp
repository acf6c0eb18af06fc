#include "desktop/resource_location.h"

#include <array>
#include <system_error>

namespace desktop {

std::filesystem::path resourceDirectoryFor(const std::filesystem::path& programFolder) {
    if (!programFolder.empty()) {
        const std::array candidates = {programFolder / ".." / "res",
                                       programFolder / QUILLORY_INSTALLED_RESOURCES};
        for (const std::filesystem::path& candidate : candidates) {
            std::error_code error;
            if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
        }
    }
    return "res";
}

}  // namespace desktop
