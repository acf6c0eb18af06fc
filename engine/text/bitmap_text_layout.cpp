#include "engine/text/bitmap_text_layout.h"

#include <algorithm>
#include <cstdint>

#include "engine/text/utf8.h"

namespace engine {

BitmapTextLayout layOutBitmapText(const BitmapFontDescription& font, std::string_view text, float scale,
                                  TextHAlignment alignment, const std::function<void(char32_t)>& missing) {
    BitmapTextLayout layout;
    std::vector<PlacedGlyph>& glyphs = layout.glyphs;

    // First in the font's own pixels, y down from the top of the first line.
    struct LineExtent {
        std::size_t firstGlyph;
        std::int64_t width;
    };
    std::vector<LineExtent> lines{{0, 0}};
    std::int64_t penX = 0;
    char32_t previous = 0;
    for (const char32_t code : decodeUtf8(text)) {
        if (code == U'\n') {
            lines.push_back({glyphs.size(), 0});
            penX = 0;
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = font.glyph(code);
        if (!glyph) {
            if (missing) missing(code);
            continue;
        }
        penX += font.kerning(previous, code);
        const std::int64_t top =
            static_cast<std::int64_t>(lines.size() - 1) * font.lineHeight + glyph->yOffset;
        glyphs.push_back(
            PlacedGlyph{code,
                        Rect(static_cast<float>(penX + glyph->xOffset), static_cast<float>(top),
                             static_cast<float>(glyph->width), static_cast<float>(glyph->height)),
                        Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                             static_cast<float>(glyph->width), static_cast<float>(glyph->height)),
                        static_cast<std::size_t>(glyph->page)});
        lines.back().width =
            std::max(penX + glyph->xAdvance, penX + std::int64_t{glyph->xOffset} + glyph->width);
        penX += glyph->xAdvance;
        previous = code;
    }

    std::int64_t widest = 0;
    for (const LineExtent& line : lines) widest = std::max(widest, line.width);
    const float height =
        static_cast<float>(static_cast<std::int64_t>(lines.size()) * font.lineHeight) * scale;
    layout.size = Size(static_cast<float>(widest) * scale, height);

    // Then into node space: scaled, aligned, y up.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::size_t end = line + 1 < lines.size() ? lines[line + 1].firstGlyph : glyphs.size();
        const float slack = static_cast<float>(widest - lines[line].width) * scale;
        const float shift = alignment == TextHAlignment::Left     ? 0.0f
                            : alignment == TextHAlignment::Center ? slack / 2.0f
                                                                  : slack;
        for (std::size_t i = lines[line].firstGlyph; i < end; ++i) {
            Rect& rect = glyphs[i].rect;
            rect = Rect(rect.origin.x * scale + shift, height - (rect.origin.y + rect.size.height) * scale,
                        rect.size.width * scale, rect.size.height * scale);
        }
    }
    return layout;
}

}  // namespace engine
