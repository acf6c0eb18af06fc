// The rich-text markup reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/parse/markup.h"
#include "fuzz/fuzz_check.h"

namespace {

// Whether text is well-formed UTF-8 (what the text layout decodes).
bool isUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::MarkupParse parsed = engine::parseMarkup(text);
    FUZZ_CHECK(parsed.errorOffset <= text.size());
    FUZZ_CHECK(!parsed.error.empty() || parsed.errorOffset == 0);

    // A character reference turns into UTF-8 of its own making: it must be well-formed even when
    // the text around it is not, so the text read from pure ASCII input is UTF-8.
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    for (const engine::MarkupElement& element : parsed.elements) {
        if (const auto* run = std::get_if<engine::MarkupText>(&element)) {
            FUZZ_CHECK(!ascii || isUtf8(run->text));
            if (run->style.fontSize) FUZZ_CHECK(*run->style.fontSize > 0.0f);
        }
    }
    return 0;
}
