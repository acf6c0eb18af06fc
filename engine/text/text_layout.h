#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/text/font_cache.h"

struct SDL_Surface;

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// How a stretch of text looks. Sizes are in pixels.
struct TextStyle {
    std::string fontFile;  // empty: the default font
    int pixelSize = 24;
    Color4B colour = Color4B::WHITE;
    int outline = 0;  // outline width in pixels; 0 for none
    Color4B outlineColour = Color4B::BLACK;
    bool underline = false;

    bool operator==(const TextStyle&) const = default;
};

// Text in one style; '\n' breaks the line. `link` is carried to the fragments it becomes.
struct StyledRun {
    std::string text;
    TextStyle style;
    std::string link;
};

// A piece of one run on one line, placed in pixels from the top left of the laid-out text.
struct PlacedFragment {
    std::string text;
    std::size_t run = 0;
    int x = 0;
    int y = 0;  // top of the font's box
    int width = 0;
    int height = 0;
};

struct TextLayout {
    std::vector<PlacedFragment> fragments;
    int width = 0;
    int height = 0;
};

// Breaks the runs into lines (at blanks, inside a word only when the word alone is too wide)
// so that the text with its outline is no wider than wrapWidth (0: breaks only at '\n'), and
// aligns each line within the widest line or the wrap width. Lines share a baseline for all
// their fonts. Runs whose font cannot be opened take no room.
TextLayout layOutText(const std::vector<StyledRun>& runs, int wrapWidth, TextHAlignment alignment);

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Draws the laid-out text (with outlines) into a new transparent RGBA picture of width x height,
// shifted down by offsetY pixels; null when the picture cannot be made or is over the picture
// limits (with a log line).
SurfacePtr renderText(const TextLayout& layout, const std::vector<StyledRun>& runs, int width, int height,
                      int offsetY = 0);

}  // namespace engine
