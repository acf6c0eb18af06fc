#include <SDL.h>

#include <filesystem>
#include <optional>

#include "desktop/platform_defaults.h"
#include "engine/trace/log.h"

namespace desktop {

namespace {

// On Android SDL's preference folder is the app's internal storage (Context.getFilesDir()); the
// names are not used there.
std::optional<std::filesystem::path> internalStorage() {
    char* folder = SDL_GetPrefPath("Tolvane", "Quillory");
    if (!folder) {
        engine::log("start: no internal storage folder: %s", SDL_GetError());
        return std::nullopt;
    }
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

}  // namespace

// The activity's ResourceUnpacker copies the resource pack from the APK's assets into
// <internal storage>/res; the store sits beside it.
void applyPlatformDefaults(ProgramOptions& options) {
    if (options.resources && options.store) return;
    const std::optional<std::filesystem::path> storage = internalStorage();
    if (!storage) return;
    if (!options.resources) options.resources = *storage / "res";
    if (!options.store) options.store = *storage / "store.db";
}

}  // namespace desktop
