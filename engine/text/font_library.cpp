/*
 * Loads the table of SDL2_ttf calls through callsMadeOnce and passes the pointer on, null and
 * reason included, to the caller.
 */
#include "engine/text/font_library.h"

#include <optional>

namespace engine {

namespace {

std::optional<FontCalls> loadFontLibrary([[maybe_unused]] std::string& problem) {
    FontCalls calls;
    QUILLORY_FILL_CALLS(QUILLORY_FONT_CALLS, "libSDL2_ttf-2.0.so.0")
    return calls;
}

}  // namespace

const FontCalls* fontCalls(std::string* problem) {
    return callsMadeOnce(&loadFontLibrary, problem);
}

}  // namespace engine
