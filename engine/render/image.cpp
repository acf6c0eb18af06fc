/*
 * Moves RGBA pixels between memory and picture files through SDL surfaces and the SDL_image calls
 * that imageCalls hands out. Saving wraps the pixels in a surface, encodes them into a byte vector
 * and then writes that vector to disk. Loading decodes a file, converts it to the same byte order
 * and copies it into tightly packed rows. Both log the reason when a step fails and release their
 * surfaces on the way out.
 */
#include "engine/render/image.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/image_library.h"
#include "engine/trace/log.h"

namespace engine {

bool savePng(const Image& image, const std::string& path) {
    // The buffer must hold exactly 4 bytes a pixel, since SDL is about to read it by width and
    // height alone: a 10 x 5 image needs 200.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        log("image: nothing to write to %s", path.c_str());
        return false;
    }
    std::string problem;
    const ImageCalls* pictures = imageCalls(&problem);
    if (!pictures) {
        log("image: cannot write %s, no PNG writer: %s", path.c_str(), problem.c_str());
        return false;
    }
    // SDL only reads the pixels while it writes the file.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("image: cannot wrap pixels for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // SDL_image does not tell when the bytes fail to reach the file (a full disk): the PNG is
    // made in memory and written here, where every failure shows.
    std::vector<std::uint8_t> png;
    SDL_RWops* memory = SDL_AllocRW();
    if (!memory) {
        SDL_FreeSurface(surface);
        log("image: cannot write %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // The stream carries a pointer to png, which therefore has to outlive it.
    memory->hidden.unknown.data1 = &png;
    // A lambda without captures, as SDL needs a plain function pointer; it finds the vector
    // through the context. Returning count tells the encoder that everything was written.
    memory->write = [](SDL_RWops* context, const void* bytes, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        out->insert(out->end(), first, first + size * count);
        return count;
    };
    memory->close = [](SDL_RWops* context) {
        SDL_FreeRW(context);
        return 0;
    };
    // The last argument asks SDL_image to close the stream, which runs the close callback above
    // and frees it.
    const bool made = pictures->SavePNG_RW(surface, memory, 1) == 0;
    SDL_FreeSurface(surface);
    if (!made) {
        log("image: cannot make the PNG for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Cleared so that the log below cannot report an error left by some earlier call.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Buffered bytes may reach the disk only on closing, so the stream is tested after it and not
    // before.
    out.close();
    if (!out) {
        log("image: cannot write %s: %s", path.c_str(), errno != 0 ? std::strerror(errno) : "a failed write");
        return false;
    }
    return true;
}

Image loadImage(const std::string& path) {
    Image image;
    std::string problem;
    const ImageCalls* pictures = imageCalls(&problem);
    if (!pictures) {
        log("image: cannot read %s, no picture reader: %s", path.c_str(), problem.c_str());
        return image;
    }
    SDL_Surface* loaded = pictures->Load(path.c_str());
    if (!loaded) {
        log("image: cannot read %s: %s", path.c_str(), SDL_GetError());
        return image;
    }
    // Files decode to various pixel formats; this one gives bytes in the order red, green, blue,
    // alpha on any processor.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("image: cannot convert %s: %s", path.c_str(), SDL_GetError());
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's rows may be padded: pitch is the distance between
        // them in bytes and can exceed width * 4, while Image has no padding.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy_n(row, rgba->w * 4, image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
