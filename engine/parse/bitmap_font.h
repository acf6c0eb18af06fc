#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One character of a bitmap font, in the pixels of its page picture (origin top left, y down, as
// the font tools write them).
struct BitmapGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;  // from the pen position to the picture's left edge
    int yOffset = 0;  // from the line's top to the picture's top edge
    int xAdvance = 0;
    int page = 0;
};

// The description of a bitmap font from its text `.fnt` file.
struct BitmapFontDescription {
    std::string face;
    int size = 0;                                           // the size the glyphs were rendered at, in pixels
    int lineHeight = 0;                                     // distance between two baselines
    int base = 0;                                           // from the line's top to the baseline
    std::vector<std::string> pages;                         // page picture file names, by page id
    std::map<char32_t, BitmapGlyph> glyphs;                 // by code point
    std::map<std::pair<char32_t, char32_t>, int> kernings;  // extra advance between two code points

    const BitmapGlyph* glyph(char32_t codePoint) const;
    int kerning(char32_t first, char32_t second) const;
};

struct BitmapFontParse {
    std::optional<BitmapFontDescription> font;  // empty when the text is no usable font
    std::string error;                          // why, when font is empty
};

// The largest size, offset, advance, line height or kerning of a font, and the largest place of
// a character on its page, either way: a page picture is at most 4096 pixels a side (the game's
// font has 64-pixel characters and a line of 103). Within it, no sum of a label's layout can
// overflow.
inline constexpr int kLargestFontMetric = 4096;

// Reads a BMFont text description ("info", "common", "page", "char", "kerning" lines). Unknown
// lines and keys are skipped; a font without size, line height, pages or characters, a character
// on a page that does not exist, numbers that do not parse and numbers beyond their limits are
// errors. Never throws.
BitmapFontParse parseBitmapFont(std::string_view text);

}  // namespace engine
