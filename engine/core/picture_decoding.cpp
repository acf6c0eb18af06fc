#include "engine/core/picture_decoding.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/image_library.h"
#include "engine/core/picture_header.h"
#include "engine/core/png_rows.h"
#include "engine/tasks/task_pool.h"

namespace engine {

namespace {

// What a picture is kept as: the frame's own format when it has no alpha (copied row by row),
// the byte order PNG readers give when it has (PngRows gives these two).
constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_BGRA32;
constexpr Uint32 kAlphaFormat = SDL_PIXELFORMAT_RGBA32;

bool allZero(const std::uint8_t* bytes, std::size_t count) {
    std::uint8_t any = 0;
    for (std::size_t i = 0; i < count; ++i) any |= bytes[i];
    return any == 0;
}

// The alpha of a pixel whose fourth byte is alpha, read as one 32-bit word, whatever the
// machine's byte order.
std::uint32_t alphaInFourthByte() {
    const std::uint8_t bytes[4] = {0, 0, 0, 0xFF};
    std::uint32_t mask = 0;
    std::memcpy(&mask, bytes, sizeof mask);
    return mask;
}

DecodedPicture decodePng(PngRows& png, bool trim) {
    DecodedPicture picture;
    const PngHeader& header = *png.header();
    const std::size_t pitch = static_cast<std::size_t>(header.width) * 4;
    picture.memory = PictureMemory(pitch * static_cast<std::size_t>(header.height));
    if (!picture.memory) {
        picture.error = "no memory for its pixels";
        return picture;
    }
    AlphaBox box;
    const std::uint32_t alpha = alphaInFourthByte();
    std::uint8_t* pixels = picture.memory.data();
    const bool read = png.readRows([&](int y, const std::uint8_t* row) {
        // The memory reads as zeros where it was never written.
        if (!allZero(row, pitch)) std::memcpy(pixels + static_cast<std::size_t>(y) * pitch, row, pitch);
        if (header.alpha && trim) box.addRow(y, row, header.width, alpha);
    });
    if (!read) {
        picture.memory = {};
        picture.error = png.error();
        return picture;
    }
    picture.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, header.width, header.height, 32,
                                                             static_cast<int>(pitch),
                                                             header.alpha ? kAlphaFormat : kOpaqueFormat));
    if (!picture.surface) {
        picture.memory = {};
        picture.error = SDL_GetError();
        return picture;
    }
    picture.opaque = !header.alpha;
    if (header.alpha && trim) picture.kept = box.keptArea(header.width, header.height);
    return picture;
}

// Pixels without an alpha channel or a colour key: nothing of the picture is see-through.
bool hasNoTransparency(const SDL_Surface& surface) {
    return !SDL_ISPIXELFORMAT_ALPHA(surface.format->format) &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(&surface));
}

DecodedPicture decodeOther(const std::string& path, bool trim) {
    DecodedPicture picture;
    std::string problem;
    const ImageCalls* image = imageCalls(&problem);
    if (!image) {
        picture.error = "no reader for pictures other than PNG: " + problem;
        return picture;
    }
    SurfaceHandle loaded(image->Load(path.c_str()));
    if (!loaded) {
        picture.error = SDL_GetError();
        return picture;
    }
    picture.opaque = hasNoTransparency(*loaded);
    picture.surface.reset(
        SDL_ConvertSurfaceFormat(loaded.get(), picture.opaque ? kOpaqueFormat : kAlphaFormat, 0));
    if (!picture.surface) {
        picture.error = SDL_GetError();
        return picture;
    }
    if (trim && !picture.opaque) picture.kept = trimmedArea(*picture.surface);
    return picture;
}

DecodedPicture failure(std::string error) {
    DecodedPicture picture;
    picture.error = std::move(error);
    return picture;
}

DecodedPicture decode(const std::string& path, bool trim) {
    // The header first, before any reader opens the file: whichever reader decodes it, a picture
    // over the limits never has its pixels (or a row of them) allocated.
    if (std::optional<std::string> problem = pictureHeaderProblem(path)) return failure(std::move(*problem));
    PngRows png(path);
    if (png.isPng()) {
        if (!png.header()) return failure(png.error());
        return decodePng(png, trim);
    }
    return decodeOther(path, trim);
}

}  // namespace

void SurfaceRelease::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

std::size_t DecodedPicture::storedBytes() const {
    if (!surface) return 0;
    const long long pixels = kept ? kept->area() : static_cast<long long>(surface->w) * surface->h;
    return static_cast<std::size_t>(pixels) * 4;
}

std::vector<DecodedPicture> decodePictures(const std::vector<std::string>& paths, bool trim) {
    std::vector<DecodedPicture> pictures(paths.size());
    if (paths.empty()) return pictures;
    TaskOptions options;
    // SDL keeps a thread's own state (the message of a picture that failed to load) until the
    // thread's end, but frees it by itself only in threads it started.
    options.onHelperExit = SDL_TLSCleanup;
    // Decoding throws nothing: a file that cannot be read is a result with its error.
    runTasks(paths.size(), options,
             [&](std::size_t i, std::size_t /*worker*/) { pictures[i] = decode(paths[i], trim); });
    return pictures;
}

}  // namespace engine
