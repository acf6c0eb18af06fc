#pragma once

#include <SDL_ttf.h>

#include <string>

#include "engine/platform/library_calls.h"

namespace engine {

// The SDL2_ttf calls the engine makes, one list for the table and for its loading.
// clang-format off
#define QUILLORY_FONT_CALLS(CALL)                                                                   \
    CALL(TTF_, Init) CALL(TTF_, Quit) CALL(TTF_, OpenFont) CALL(TTF_, CloseFont)                    \
    CALL(TTF_, SetFontOutline) CALL(TTF_, SetFontStyle) CALL(TTF_, SizeUTF8)                        \
    CALL(TTF_, RenderUTF8_Blended) CALL(TTF_, FontAscent) CALL(TTF_, FontLineSkip) CALL(TTF_, FontHeight)
// clang-format on

// SDL2_ttf, reached through a table of its calls. On the desktop the library is loaded with the
// first label drawn in a TrueType font instead of with the program: with FreeType, HarfBuzz and
// GLib it stood before a window's first frame, which draws no such label. On Android the table
// holds the linked calls.
struct FontCalls {
    QUILLORY_FONT_CALLS(QUILLORY_CALL_MEMBER)
};

// SDL2_ttf's calls, the library loaded at the first call (from any thread; once a process, and
// kept). Null when it cannot be loaded; `problem` then says why.
const FontCalls* fontCalls(std::string* problem = nullptr);

}  // namespace engine
