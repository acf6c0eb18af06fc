#include <android/log.h>

#include <string>

#include "engine/trace/system_log.h"

namespace engine {

namespace {

constexpr const char* kEngineTag = "Quillory";

}  // namespace

void writeSystemLog(SystemLogLevel level, std::string_view tag, std::string_view text) {
    // Standard error goes nowhere on Android: the system log is where a developer looks (logcat).
    const std::string tagText = tag.empty() ? std::string(kEngineTag) : std::string(tag);
    const std::string line(text);
    __android_log_write(level == SystemLogLevel::Debug ? ANDROID_LOG_DEBUG : ANDROID_LOG_INFO,
                        tagText.c_str(), line.c_str());
}

}  // namespace engine
