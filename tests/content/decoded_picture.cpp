#include "tests/content/decoded_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

namespace content_tests {

DecodedPicture::DecodedPicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    pixelWidth = rgba->w;
    pixelHeight = rgba->h;
    pixels.resize(static_cast<std::size_t>(pixelWidth) * pixelHeight * 4);
    for (int y = 0; y < pixelHeight; ++y)
        std::memcpy(
            &pixels[static_cast<std::size_t>(y) * pixelWidth * 4],
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(pixelWidth) * 4);
    SDL_FreeSurface(rgba);
}

DecodedPicture::Rgba DecodedPicture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth || y >= pixelHeight) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * pixelWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

DecodedPicture::Rgba DecodedPicture::atFromBottom(double x, double y) const {
    return at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(pixelHeight - y)));
}

}  // namespace content_tests
