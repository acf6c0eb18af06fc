#include "engine/core/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/director.h"
#include "engine/core/picture_decoding.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "engine/trace/log.h"

namespace engine {

Texture::Texture(SDL_Texture* texture, int pixelsWide, int pixelsHigh, PixelRect stored, bool opaque,
                 std::string fileName, std::weak_ptr<RendererHandle> owner)
    : texture_(texture),
      pixelsWide_(pixelsWide),
      pixelsHigh_(pixelsHigh),
      stored_(stored),
      opaque_(opaque),
      fileName_(std::move(fileName)),
      owner_(std::move(owner)) {}

Texture::~Texture() {
    // A renderer that is gone took its textures with it.
    if (texture_ && !owner_.expired()) SDL_DestroyTexture(texture_);
}

namespace {

// Pixels without an alpha channel or a colour key: nothing of the picture is see-through.
bool hasNoTransparency(SDL_Surface* surface) {
    return !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_HasColorKey(surface);
}

// The surface's pixels as a texture on the renderer, blending as pictures do; null (and a log
// line) on failure.
SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& fileName) {
    if (!surface || !renderer) {
        log("texture: no picture or no renderer for %s", fileName.c_str());
        return nullptr;
    }
    // A picture without an alpha channel is stored in the frame's own format, with every pixel
    // opaque: copying it then moves whole rows instead of converting each pixel.
    SDL_Surface* converted = nullptr;
    if (hasNoTransparency(surface))
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    SDL_FreeSurface(converted);
    if (!texture) {
        log("texture: cannot make a texture of %s: %s", fileName.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

std::shared_ptr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string fileName) {
    Renderer& renderer = Director::getInstance().getRenderer();
    SDL_Texture* texture = upload(renderer.getSdlRenderer(), surface, fileName);
    if (!texture) return nullptr;
    return std::make_shared<Texture>(texture, surface->w, surface->h, PixelRect{0, 0, surface->w, surface->h},
                                     hasNoTransparency(surface), std::move(fileName), renderer.handle());
}

std::shared_ptr<Texture> Texture::createStoring(SDL_Surface* surface, const std::optional<PixelRect>& kept,
                                                std::string fileName) {
    if (!surface || !kept) return createFromSurface(surface, std::move(fileName));
    // A surface over the kept rows and columns of the picture's own pixels.
    auto* first = static_cast<std::uint8_t*>(surface->pixels) +
                  static_cast<std::ptrdiff_t>(kept->y) * surface->pitch +
                  static_cast<std::ptrdiff_t>(kept->x) * 4;
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(first, kept->width, kept->height, 32,
                                                           surface->pitch, surface->format->format);
    if (!part) {
        log("texture: cannot trim %s: %s", fileName.c_str(), SDL_GetError());
        return createFromSurface(surface, std::move(fileName));
    }
    Renderer& renderer = Director::getInstance().getRenderer();
    SDL_Texture* texture = upload(renderer.getSdlRenderer(), part, fileName);
    SDL_FreeSurface(part);
    if (!texture) return nullptr;
    // Only a picture with an alpha channel has a border to trim, so a trimmed one is never opaque.
    return std::make_shared<Texture>(texture, surface->w, surface->h, *kept, false, std::move(fileName),
                                     renderer.handle());
}

std::shared_ptr<Texture> Texture::createFromPixels(const unsigned char* rgba, int width, int height,
                                                   std::string fileName) {
    if (!rgba || width <= 0 || height <= 0) {
        log("texture: no pixels for %s", fileName.c_str());
        return nullptr;
    }
    // SDL only reads the pixels here; the surface does not keep them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("texture: cannot wrap the pixels of %s: %s", fileName.c_str(), SDL_GetError());
        return nullptr;
    }
    auto texture = createFromSurface(surface, std::move(fileName));
    SDL_FreeSurface(surface);
    return texture;
}

Size Texture::getContentSize() const {
    const float scale = Director::getInstance().getContentScaleFactor();
    return {static_cast<float>(pixelsWide_) / scale, static_cast<float>(pixelsHigh_) / scale};
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
    if (auto cached = getTextureForKey(fileName)) return cached;
    if (hasFailed(fileName)) return nullptr;
    addImages({fileName});
    return getTextureForKey(fileName);
}

void TextureCache::addImages(const std::vector<std::string>& fileNames) {
    std::vector<std::string> names, paths;
    for (const std::string& name : fileNames) {
        if (textures_.contains(name) || hasFailed(name) ||
            std::find(names.begin(), names.end(), name) != names.end())
            continue;
        const std::optional<std::string> path = resolveResource(name);
        if (!path) {
            log("picture not found: %s", name.c_str());
            failed_.insert(name);
            continue;
        }
        names.push_back(name);
        paths.push_back(*path);
    }
    std::vector<DecodedPicture> pictures = decodePictures(paths, trimming_);
    decoded_.files += pictures.size();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!pictures[i].surface) {
            log("picture cannot be read: %s (%s)", names[i].c_str(), pictures[i].error.c_str());
            failed_.insert(names[i]);
            continue;
        }
        const SDL_Surface& surface = *pictures[i].surface;
        decoded_.pixels += static_cast<std::uint64_t>(surface.w) * static_cast<std::uint64_t>(surface.h);
        if (auto texture = Texture::createStoring(pictures[i].surface.get(), pictures[i].kept, names[i]))
            textures_[names[i]] = std::move(texture);
        else
            failed_.insert(names[i]);
    }
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& fileName) const {
    const auto found = textures_.find(fileName);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    textures_.erase(fileName);
    failed_.erase(fileName);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
    decoded_ = {};
}

std::size_t TextureCache::getStoredBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, texture] : textures_) bytes += texture->getStoredBytes();
    return bytes;
}

}  // namespace engine
