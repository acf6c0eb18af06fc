#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// UTF-8 helpers for text that crosses the Java boundary (Java hands out UTF-16).

// Encodes UTF-16 as standard UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);

// The longest prefix of `text` of at most `maxBytes` bytes that does not split a character.
std::string_view utf8PrefixWithin(std::string_view text, std::size_t maxBytes);

}  // namespace game
