#include "engine/text/utf8.h"

namespace engine {

namespace {

struct Decoded {
    char32_t code;
    std::size_t length;
};

Decoded decodeAt(std::string_view text, std::size_t at) {
    constexpr Decoded kIllFormed{0xFFFD, 1};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return kIllFormed;
    }
    if (at + length > text.size()) return kIllFormed;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return kIllFormed;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kIllFormed;
    return {code, length};
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string codes;
    codes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        codes += decoded.code;
        at += decoded.length;
    }
    return codes;
}

std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    return decodeAt(text, at).length;
}

}  // namespace engine
