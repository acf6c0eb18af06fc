#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The application's package name as the activity last reported it (UTF-8, at most 255 bytes).
// The activity reports it on its own thread; the game reads it rarely, so a copy is handed out.

inline constexpr std::size_t kPackageNameBufferSize = 256;

// Keeps the longest prefix of `utf8` that fits the buffer without splitting a character.
void storePackageName(std::string_view utf8);
std::string packageName();

}  // namespace game
