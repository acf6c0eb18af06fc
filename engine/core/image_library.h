#pragma once

#include <SDL_image.h>

#include <string>

#include "engine/platform/library_calls.h"

namespace engine {

// The SDL2_image calls the engine makes: reading pictures that are not PNGs (PNGs are read with
// libpng, engine/core/png_rows.h) and writing PNG screenshots.
#define QUILLORY_IMAGE_CALLS(CALL) CALL(IMG_, Init) CALL(IMG_, Load) CALL(IMG_, SavePNG_RW)

// SDL2_image, reached through a table of its calls. On the desktop the library is loaded at its
// first use instead of with the program: with its readers of TIFF, WebP and JPEG and their own
// libraries it stood before a window's first frame, which shows only PNGs. On Android the table
// holds the linked calls.
struct ImageCalls {
    QUILLORY_IMAGE_CALLS(QUILLORY_CALL_MEMBER)
};

// SDL2_image's calls, the library loaded and its readers set up at the first call (from any
// thread; once a process, and kept). Null when it cannot be loaded; `problem` then says why.
const ImageCalls* imageCalls(std::string* problem = nullptr);

}  // namespace engine
