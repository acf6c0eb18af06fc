#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace content::glyphs {

// Whether every byte is 0. Most rows of a glyph picture are fully transparent, and skipping them
// is most of the speed of writing one; comparing the bytes with themselves shifted by one lets
// the library's memcmp do the scan.
inline bool allZero(std::span<const std::uint8_t> bytes) {
    return bytes.empty() ||
           (bytes[0] == 0 && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
}

}  // namespace content::glyphs
