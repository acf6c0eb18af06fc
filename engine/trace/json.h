#pragma once

#include <string>
#include <string_view>

namespace engine {

// Appends s as a JSON string literal (with the quotes). Control characters are escaped and
// bytes that are not valid UTF-8 become U+FFFD, so the output is always valid JSON.
void appendJsonString(std::string& out, std::string_view s);
std::string jsonString(std::string_view s);
// A number as JSON: the shortest form that reads back as the same double; NaN and infinities
// (which JSON lacks) become null.
void appendJsonNumber(std::string& out, double value);

}  // namespace engine
