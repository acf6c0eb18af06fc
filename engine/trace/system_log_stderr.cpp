#include <cstdio>

#include "engine/trace/system_log.h"

namespace engine {

void writeSystemLog(SystemLogLevel, std::string_view tag, std::string_view text) {
    if (tag.empty()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    } else {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(text.size()), text.data());
    }
}

}  // namespace engine
