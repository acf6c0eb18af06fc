#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/geometry.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class RendererHandle;

// A picture on the renderer. Shared between the cache and the sprites that show it; a texture
// outliving the renderer is harmless (its pixels went with the renderer).
class Texture {
  public:
    Texture(SDL_Texture* texture, int pixelsWide, int pixelsHigh, std::string fileName,
            std::weak_ptr<RendererHandle> owner);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Makes a texture of a surface's pixels (the surface stays the caller's); null on failure.
    // fileName is what the texture reports as its file (may be empty for generated pictures).
    static std::shared_ptr<Texture> createFromSurface(SDL_Surface* surface, std::string fileName = {});
    // Makes a texture of RGBA bytes, rows from the top; null on failure.
    static std::shared_ptr<Texture> createFromPixels(const unsigned char* rgba, int width, int height,
                                                     std::string fileName = {});

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // The size in points (pixels divided by the director's content scale factor).
    Size getContentSize() const;
    // The picture file it was loaded from, as it was asked for ("btn_back.png").
    const std::string& getFileName() const { return fileName_; }
    SDL_Texture* getSdlTexture() const { return texture_; }

  private:
    SDL_Texture* texture_;
    int pixelsWide_;
    int pixelsHigh_;
    std::string fileName_;
    std::weak_ptr<RendererHandle> owner_;
};

// Pictures loaded from files (SDL2_image), one texture per file name.
class TextureCache {
  public:
    // The cached texture, or the picture loaded through the resource resolver; null (and one
    // log line) when the file is missing or unreadable.
    std::shared_ptr<Texture> addImage(const std::string& fileName);
    std::shared_ptr<Texture> getTextureForKey(const std::string& fileName) const;
    void removeTextureForKey(const std::string& fileName);
    void removeAllTextures();

  private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
