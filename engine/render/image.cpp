#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/trace/log.h"

namespace engine {

bool savePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        log("image: nothing to write to %s", path.c_str());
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
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) log("image: cannot write %s: %s", path.c_str(), IMG_GetError());
    return written;
}

Image loadImage(const std::string& path) {
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("image: cannot read %s: %s", path.c_str(), IMG_GetError());
        return image;
    }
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
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy_n(row, rgba->w * 4, image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
