#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/picture_memory.h"
#include "engine/core/picture_trim.h"

struct SDL_Surface;

namespace engine {

struct SurfaceRelease {
    void operator()(SDL_Surface* surface) const;
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceRelease>;

// A picture file read into memory: as SDL's RGBA32 when it has alpha, as BGRA32 (the frame's own
// format on the machines the game runs on) when it has none.
struct DecodedPicture {
    PictureMemory memory;           // the pixels of a PNG, which the surface shows
    SurfaceHandle surface;          // null when the file could not be read
    std::optional<PixelRect> kept;  // the trimmed area, when trimming was asked for and pays
    bool opaque = false;            // no pixel is see-through
    std::string error;              // why the file could not be read

    // What its texture will take on the renderer, four bytes a stored pixel.
    std::size_t storedBytes() const;
};

// Reads picture files (PNG, JPEG and BMP whose headers keep the picture limits) side by side on
// as many threads as there are files and processors, and finds each one's trimmed area when asked
// to. The results come in the order of the paths. Decoding touches no renderer, so it may run off
// the main thread.
//
// Every header is checked before any reader sees the file, so no picture over the limits is ever
// allocated. A PNG is then read a row at a time: a row of transparent black never takes memory,
// the trimmed area is found as the rows arrive, and the pixels live in memory that goes straight
// back to the system with the picture. JPEG and BMP go through SDL2_image.
std::vector<DecodedPicture> decodePictures(const std::vector<std::string>& paths, bool trim);

}  // namespace engine
