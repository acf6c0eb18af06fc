#include "engine/core/image_library.h"

#include <optional>

namespace engine {

namespace {

std::optional<ImageCalls> loadImageLibrary([[maybe_unused]] std::string& problem) {
    ImageCalls calls;
    QUILLORY_FILL_CALLS(QUILLORY_IMAGE_CALLS, "libSDL2_image-2.0.so.0")
    // SDL2_image sets up its readers on first use, which is not safe to race: they are set up
    // here, once, whichever thread asks first.
    calls.Init(IMG_INIT_PNG);
    return calls;
}

}  // namespace

const ImageCalls* imageCalls(std::string* problem) {
    return callsMadeOnce(&loadImageLibrary, problem);
}

}  // namespace engine
