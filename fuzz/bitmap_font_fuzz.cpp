// The bitmap-font description reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/parse/bitmap_font.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::BitmapFontParse parsed = engine::parseBitmapFont(text);
    FUZZ_CHECK(parsed.font.has_value() == parsed.error.empty());
    if (!parsed.font) return 0;

    // What a label relies on when it lays out text with the font.
    const engine::BitmapFontDescription& font = *parsed.font;
    FUZZ_CHECK(font.size > 0 && font.lineHeight > 0);
    FUZZ_CHECK(!font.pages.empty() && !font.glyphs.empty());
    for (const auto& [codePoint, glyph] : font.glyphs) {
        FUZZ_CHECK(codePoint <= 0x10FFFF);
        FUZZ_CHECK(glyph.page >= 0 && static_cast<std::size_t>(glyph.page) < font.pages.size());
        FUZZ_CHECK(font.glyph(codePoint) == &glyph);
    }
    for (const auto& [pair, amount] : font.kernings)
        FUZZ_CHECK(font.kerning(pair.first, pair.second) == amount);
    return 0;
}
