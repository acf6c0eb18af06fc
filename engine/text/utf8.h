#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The code points of UTF-8 text; each ill-formed byte sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// The byte length of the character that starts at text[at] (1 for an ill-formed byte), so that
// text can be cut between characters.
std::size_t utf8CharacterLength(std::string_view text, std::size_t at);

}  // namespace engine
