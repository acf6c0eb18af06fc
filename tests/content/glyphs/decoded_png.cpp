#include "decoded_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

namespace content::glyphs::testing {

namespace {

std::optional<DecodedPng> fromSurface(SDL_Surface* loaded) {
    if (loaded == nullptr) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return std::nullopt;
    DecodedPng png;
    png.width = rgba->w;
    png.height = rgba->h;
    png.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            png.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            rowBytes);
    }
    SDL_FreeSurface(rgba);
    return png;
}

}  // namespace

bool DecodedPng::hitsDesignPoint(double x, double y) const {
    const int px = static_cast<int>(std::floor(x));
    const int py = static_cast<int>(std::floor(height - y));
    return px >= 0 && py >= 0 && px < width && py < height && hits(px, py);
}

std::optional<DecodedPng> decodePng(const std::filesystem::path& file) {
    return fromSurface(IMG_Load(file.c_str()));
}

std::optional<DecodedPng> decodePng(std::span<const std::uint8_t> bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return fromSurface(IMG_Load_RW(stream, 1));
}

}  // namespace content::glyphs::testing
