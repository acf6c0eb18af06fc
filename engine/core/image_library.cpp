#include "engine/core/image_library.h"

#include <optional>

namespace engine {

namespace {

std::optional<ImageCalls> loadImageLibrary([[maybe_unused]] std::string& problem) {
    ImageCalls calls;
#ifdef QUILLORY_IMAGE_LIBRARY
    LibraryCalls library(QUILLORY_IMAGE_LIBRARY);
    QUILLORY_IMAGE_CALLS(QUILLORY_CALL_FOUND)
    if (!library.complete()) {
        problem = library.problem();
        return std::nullopt;
    }
#else
    QUILLORY_IMAGE_CALLS(QUILLORY_CALL_LINKED)
#endif
    // SDL2_image sets up its readers on first use, which is not safe to race: they are set up
    // here, once, whichever thread asks first.
    calls.Init(IMG_INIT_PNG);
    return calls;
}

}  // namespace

const ImageCalls* imageCalls(std::string* problem) {
    static std::string why;
    static const std::optional<ImageCalls> calls = loadImageLibrary(why);
    if (!calls && problem) *problem = why;
    return calls ? &*calls : nullptr;
}

}  // namespace engine
