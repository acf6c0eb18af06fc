#include "engine/trace/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/trace/system_log.h"
#include "engine/trace/trace.h"

namespace engine {

void log(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    logText(text);
}

void logText(std::string_view text) {
    writeSystemLog(SystemLogLevel::Info, {}, text);
    trace("log", {{"text", text}});
}

void logDebug(std::string_view tag, std::string_view text) {
    writeSystemLog(SystemLogLevel::Debug, tag, text);
    trace("log", {{"tag", tag}, {"text", text}});
}

}  // namespace engine
