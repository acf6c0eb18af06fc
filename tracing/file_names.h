#pragma once

#include <string>

namespace game {

// Picture and sound names that carry 1-based numbers, made from printf-style patterns such as
// "character_%d_2_%d.png". A pattern holds exactly as many "%d" as numbers are given.
std::string numberedFileName(const char* pattern, int first);
std::string numberedFileName(const char* pattern, int first, int second);

}  // namespace game
