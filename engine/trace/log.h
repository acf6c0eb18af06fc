#pragma once

#include <string_view>

namespace engine {

// The engine log: one line to standard error and into the trace as kind "log" (field "text").
// printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with text as it stands.
void logText(std::string_view text);

}  // namespace engine
