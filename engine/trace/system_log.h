#pragma once

#include <string_view>

namespace engine {

enum class SystemLogLevel { Debug, Info };

// One line to the platform's own log: Android's log under `tag` (the engine's tag "Quillory" when
// `tag` is empty), standard error elsewhere ("tag: text", or the text alone without a tag). Each
// platform has its own definition; the build picks one.
void writeSystemLog(SystemLogLevel level, std::string_view tag, std::string_view text);

}  // namespace engine
