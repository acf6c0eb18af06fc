#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/picture_trim.h"

struct SDL_Surface;

namespace engine {

struct SurfaceRelease {
    void operator()(SDL_Surface* surface) const;
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceRelease>;

// A picture file read into memory.
struct DecodedPicture {
    SurfaceHandle surface;          // null when the file could not be read
    std::optional<PixelRect> kept;  // the trimmed area, when trimming was asked for and pays
    std::string error;              // why the file could not be read
};

// Reads picture files (PNG, JPEG and BMP whose headers keep the picture limits), side by side on as many
// threads as there are files and processors, and finds each one's trimmed area when asked to. The results
// come in the order of the paths. Decoding touches no renderer, so it may run off the main thread.
std::vector<DecodedPicture> decodePictures(const std::vector<std::string>& paths, bool trim);

}  // namespace engine
