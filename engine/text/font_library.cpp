#include "engine/text/font_library.h"

#include <optional>

namespace engine {

namespace {

std::optional<FontCalls> loadFontLibrary([[maybe_unused]] std::string& problem) {
    FontCalls calls;
#ifdef QUILLORY_FONT_LIBRARY
    LibraryCalls library(QUILLORY_FONT_LIBRARY);
    QUILLORY_FONT_CALLS(QUILLORY_CALL_FOUND)
    if (!library.complete()) {
        problem = library.problem();
        return std::nullopt;
    }
#else
    QUILLORY_FONT_CALLS(QUILLORY_CALL_LINKED)
#endif
    return calls;
}

}  // namespace

const FontCalls* fontCalls(std::string* problem) {
    static std::string why;
    static const std::optional<FontCalls> calls = loadFontLibrary(why);
    if (!calls && problem) *problem = why;
    return calls ? &*calls : nullptr;
}

}  // namespace engine
