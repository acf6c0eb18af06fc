#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/image.h"

struct SDL_Texture;

namespace engine {

class RendererHandle;

// An off-screen picture to draw into (RGBA, 8 bits a channel). begin() and end() queue the switch
// into and out of the target, so whatever is visited in between draws into it when the renderer
// runs its queue. Coordinates inside the target are world points, origin at its bottom left.
class RenderTarget {
  public:
    // Null (and a log line) when the renderer cannot make it.
    static std::unique_ptr<RenderTarget> create(int pixelsWide, int pixelsHigh);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Starts drawing into the target, clearing it to the colour first.
    void beginWithClear(const Color4F& clearColor);
    // Starts drawing into the target, keeping its contents.
    void begin();
    void end();

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    SDL_Texture* getSdlTexture() const { return texture; }
    // False once the renderer it was made on is gone (a new window view): its pixels went with it.
    bool isUsable() const { return !owner.expired(); }
    // The target's pixels now (rows from the top); runs nothing from the queue.
    Image readImage() const;

  private:
    RenderTarget(SDL_Texture* texture, int pixelsWide, int pixelsHigh,
                 std::weak_ptr<RendererHandle> rendererHandle);

    SDL_Texture* texture;
    int width;
    int height;
    std::weak_ptr<RendererHandle> owner;
};

}  // namespace engine
