/*
 * Opens TrueType fonts on demand and keeps each opened handle until the cache is destroyed, so a
 * repeated request costs one map lookup. A request's numbers are clamped first; after a miss the
 * file is resolved, opened and given its outline and style. The table of SDL_ttf calls doubles as
 * the state flag: while it is null, requests return null and the destructor does nothing.
 */
#include "engine/text/font_cache.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/resources.h"
#include "engine/text/font_library.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

constexpr const char* kDefaultFonts[] = {
    "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Larger sizes are no label a screen shows, and SDL_ttf allocates per pixel of size.
constexpr int kMaxPixelSize = 1024;

}  // namespace

FontCache::FontCache() {
    std::string problem;
    calls = fontCalls(&problem);
    // A failed Init drops the table again, so the destructor will not call Quit for a renderer
    // that never started.
    if (calls && calls->Init() != 0) {
        problem = SDL_GetError();
        calls = nullptr;
    }
    if (!calls) logText("text: cannot start the font renderer: " + problem);
}

FontCache::~FontCache() {
    if (!calls) return;
    // Fonts are closed before Quit, because SDL_ttf's handles must not outlive the library's
    // shutdown.
    for (const auto& [key, font] : fonts) calls->CloseFont(font);
    calls->Quit();
}

std::string FontCache::defaultFontFile() {
    for (const char* file : kDefaultFonts) {
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

std::string FontCache::pathOf(const std::string& file) {
    if (file.empty()) return defaultFontFile();
    if (std::optional<std::string> resource = resolveResource(file)) return *resource;
    return {};
}

TTF_Font* FontCache::font(const FontKey& requested) {
    if (!calls) return nullptr;
    FontKey key = requested;
    // The clamped key is the one looked up and stored, so requests for 2000 and 1024 pixels share
    // one font.
    key.pixelSize = std::clamp(key.pixelSize, 1, kMaxPixelSize);
    key.outline = std::clamp(key.outline, 0, key.pixelSize);
    if (const auto open = fonts.find(key); open != fonts.end()) return open->second;

    const std::string path = pathOf(key.file);
    TTF_Font* font = path.empty() ? nullptr : calls->OpenFont(path.c_str(), key.pixelSize);
    if (!font) {
        const std::string name = key.file.empty() ? "the default font" : key.file;
        if (reported.insert(name).second) {
            logText("text: cannot open " + name +
                    (path.empty() ? std::string() : ": " + std::string(SDL_GetError())));
        }
        // A failure is not stored in the map, so a later request tries to open the file again,
        // without a second message.
        return nullptr;
    }
    calls->SetFontOutline(font, key.outline);
    calls->SetFontStyle(font, key.underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
    fonts.emplace(key, font);
    return font;
}

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

}  // namespace engine
