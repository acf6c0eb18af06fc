#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/color.h"

namespace engine {

// The style in force over a stretch of text; unset fields take the rich text's defaults.
struct MarkupStyle {
    std::optional<float> fontSize;
    std::optional<Color4B> colour;
    std::string href;  // non-empty inside a link

    friend bool operator==(const MarkupStyle&, const MarkupStyle&) = default;
};

struct MarkupText {
    std::string text;  // UTF-8, entities already replaced
    MarkupStyle style;

    friend bool operator==(const MarkupText&, const MarkupText&) = default;
};

struct MarkupLineBreak {
    MarkupStyle style;  // the style in force, which sizes an empty line

    friend bool operator==(const MarkupLineBreak&, const MarkupLineBreak&) = default;
};

using MarkupElement = std::variant<MarkupText, MarkupLineBreak>;

struct MarkupParse {
    std::vector<MarkupElement> elements;  // everything read before the first error
    std::string error;                    // empty when the whole text was read
    std::size_t errorOffset = 0;          // byte offset of the error in the text
};

// Reads the small rich-text markup: <font size='..' color='#rrggbb[aa]'>, <br/> and
// <a href='..'>, nested, with the five XML entities and numeric character references. Text
// outside any element is allowed. Unknown elements, mismatched or unclosed elements, bad
// attribute values and unknown entities are errors; reading stops there and keeps what came before.
MarkupParse parseMarkup(std::string_view text);

}  // namespace engine
