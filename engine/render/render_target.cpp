/*
 * Wraps an SDL texture that can be drawn into and ties its cleanup to the renderer it was made on.
 * Beginning and ending only queue commands holding a raw pointer to the target, so it must outlive
 * the pass that runs them. Reading the pixels bypasses that queue and switches SDL's target
 * directly.
 */
#include "engine/render/render_target.h"

#include <SDL.h>

#include "engine/core/director.h"
#include "engine/trace/log.h"

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::create(int pixelsWide, int pixelsHigh) {
    Renderer& renderer = Director::getInstance().getRenderer();
    SDL_Renderer* sdl = renderer.getSdlRenderer();
    if (!sdl || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("render target: cannot make %d x %d (no renderer or no size)", pixelsWide, pixelsHigh);
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, Renderer::kTargetFormat, SDL_TEXTUREACCESS_TARGET, pixelsWide, pixelsHigh);
    if (!texture) {
        log("render target: cannot make %d x %d: %s", pixelsWide, pixelsHigh, SDL_GetError());
        return nullptr;
    }
    // Applies when the finished target is itself drawn as a picture, not to what is drawn into it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<RenderTarget>(
        new RenderTarget(texture, pixelsWide, pixelsHigh, renderer.handle()));
}

RenderTarget::RenderTarget(SDL_Texture* sdlTexture, int pixelsWide, int pixelsHigh,
                           std::weak_ptr<RendererHandle> rendererHandle)
    : texture(sdlTexture), width(pixelsWide), height(pixelsHigh), owner(std::move(rendererHandle)) {}

RenderTarget::~RenderTarget() {
    // SDL frees a renderer's textures along with it, so after the handle expires this pointer must
    // not be destroyed again.
    if (!owner.expired()) SDL_DestroyTexture(texture);
}

void RenderTarget::beginWithClear(const Color4F& clearColor) {
    Director::getInstance().getRenderer().pushTarget(this, clearColor);
}

void RenderTarget::begin() {
    Director::getInstance().getRenderer().pushTarget(this, std::nullopt);
}

void RenderTarget::end() {
    // Pops whichever target is innermost when the queue runs, so nested pairs must close in
    // reverse order.
    Director::getInstance().getRenderer().popTarget();
}

Image RenderTarget::readImage() const {
    Image image;
    const auto handle = owner.lock();
    if (!handle) return image;
    SDL_Renderer* renderer = handle->get();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    image.width = width;
    image.height = height;
    // Four bytes a pixel: 10 x 5 takes 200.
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_SetRenderTarget(renderer, texture);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) != 0) {
        log("render target: cannot read its pixels: %s", SDL_GetError());
        image = {};
    }
    // Put back even after a failed read, so later drawing lands where it did before.
    SDL_SetRenderTarget(renderer, previous);
    return image;
}

}  // namespace engine
