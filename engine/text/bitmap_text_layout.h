#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/parse/bitmap_font.h"
#include "engine/text/text_layout.h"

namespace engine {

// One character of a bitmap-font label, in the label's node space.
struct PlacedGlyph {
    char32_t code = 0;
    Rect rect;    // where it is drawn (node space, origin bottom left)
    Rect pixels;  // where it is in its page picture (pixels, origin top left)
    std::size_t page = 0;
};

struct BitmapTextLayout {
    std::vector<PlacedGlyph> glyphs;
    Size size;  // the text's box in node space
};

// Lays out UTF-8 text in the font at `scale` times the size it was made at: lines break only at
// '\n', and each is aligned within the widest. A character the font lacks takes no room and is
// handed to `missing`. The sums run in 64 bits over values the font reader keeps within its
// limits, so no text and no font can overflow them.
BitmapTextLayout layOutBitmapText(const BitmapFontDescription& font, std::string_view text, float scale,
                                  TextHAlignment alignment,
                                  const std::function<void(char32_t)>& missing = {});

}  // namespace engine
