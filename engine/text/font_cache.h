#pragma once

#include <map>
#include <set>
#include <string>

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

struct FontCalls;

// What a TrueType font is opened as: file, pixel size, outline width and underline.
struct FontKey {
    std::string file;  // empty: the default font
    int pixelSize = 0;
    int outline = 0;
    bool underline = false;

    auto operator<=>(const FontKey&) const = default;
};

// Open TrueType fonts (SDL2_ttf, loaded with the cache), one per key. A font that cannot be opened
// is reported once; without the font renderer there are no fonts, and it is reported once.
class FontCache {
  public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the font cannot be opened. `file` is a resource name ("fonts/x.ttf"), a path, or
    // empty for the default font.
    TTF_Font* font(const FontKey& requested);

    // The packaged system font for labels: Andika (made for beginning readers), else DejaVu Sans;
    // empty when neither is installed.
    static std::string defaultFontFile();

  private:
    std::string pathOf(const std::string& file);

    const FontCalls* calls = nullptr;  // null when the font renderer could not start
    std::map<FontKey, TTF_Font*> fonts;
    std::set<std::string> reported;
};

// The engine's fonts, opened on first use.
FontCache& fontCache();

}  // namespace engine
