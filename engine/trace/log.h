#pragma once

#include <string_view>

namespace engine {

// The engine log: one line to the platform's log (standard error; Android's log under the tag
// "Quillory") and into the trace as kind "log" (field "text"). printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with text as it stands.
void logText(std::string_view text);
// A debug line under a tag of its own, as the start hook's line under "main": to the platform's log
// under that tag ("tag: text" on standard error) and into the trace as kind "log" with the fields
// "tag" and "text".
void logDebug(std::string_view tag, std::string_view text);

}  // namespace engine
