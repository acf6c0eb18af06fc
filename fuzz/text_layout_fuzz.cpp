// Laying out labels from outside text: a bitmap-font description and a label's text through the
// bitmap-font layout, and rich-text markup through the rich-text label (its lines, its fonts and
// its picture). The input is the font, the label text and the markup, split at NUL bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/picture_header.h"
#include "engine/parse/bitmap_font.h"
#include "engine/text/bitmap_text_layout.h"
#include "engine/text/rich_text.h"
#include "fuzz/fuzz_check.h"

namespace {

// The next part of the input, up to a NUL byte or the end.
std::string_view nextPart(std::string_view& input) {
    const std::size_t end = input.find('\0');
    const std::string_view part = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return part;
}

bool isFinite(const engine::Rect& rect) {
    return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) && std::isfinite(rect.size.width) &&
           std::isfinite(rect.size.height);
}

void layOutBitmapLabel(std::string_view fontText, std::string_view labelText) {
    const engine::BitmapFontParse parsed = engine::parseBitmapFont(fontText);
    if (!parsed.font) return;
    const engine::BitmapFontDescription& font = *parsed.font;
    // The game's font sizes run from a third to three times the size a font was made at.
    for (const float fontSize : {12.0f, 64.0f, 200.0f}) {
        const float scale = fontSize / static_cast<float>(font.size);
        std::size_t missing = 0;
        for (const auto alignment :
             {engine::TextHAlignment::Left, engine::TextHAlignment::Center, engine::TextHAlignment::Right}) {
            const engine::BitmapTextLayout layout = engine::layOutBitmapText(
                font, labelText, scale, alignment, [&missing](char32_t) { ++missing; });
            FUZZ_CHECK(layout.glyphs.size() <= labelText.size());
            FUZZ_CHECK(std::isfinite(layout.size.width) && std::isfinite(layout.size.height));
            FUZZ_CHECK(layout.size.width >= 0.0f && layout.size.height > 0.0f);
            for (const engine::PlacedGlyph& glyph : layout.glyphs) {
                FUZZ_CHECK(isFinite(glyph.rect));
                FUZZ_CHECK(glyph.page < font.pages.size());
            }
        }
    }
}

void layOutRichText(std::string_view markup) {
    const std::unique_ptr<engine::RichText> text = engine::RichText::createWithMarkup(markup);
    FUZZ_CHECK(text != nullptr);
    const engine::Size size = text->getContentSize();
    FUZZ_CHECK(std::isfinite(size.width) && std::isfinite(size.height));
    FUZZ_CHECK(size.width >= 0.0f && size.height >= 0.0f);
    for (const engine::RichText::LinkArea& link : text->getLinkAreas()) FUZZ_CHECK(isFinite(link.rect));
    // Wrapped at a width, as the first-run notice is.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(engine::Size(300.0f, 0.0f));
    FUZZ_CHECK(std::isfinite(text->getContentSize().height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view fontText = nextPart(input);
    const std::string_view labelText = nextPart(input);
    layOutBitmapLabel(fontText, labelText);
    layOutRichText(input);
    return 0;
}
