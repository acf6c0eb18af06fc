#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/picture_trim.h"
#include "engine/render/quad_raster.h"

namespace engine {

// The frame drawn straight into the window surface of SDL's software renderer, which keeps its
// pixels from one present to the next: no frame target to copy to the window after each frame,
// the renderer's own loops draw on the surface's pixels where they are, and the backdrop of a
// frame drawn in part is a copy of those pixels kept here. Only for a surface laid out as the
// frame target is (ARGB8888, or RGB888, whose unused byte takes the alpha no one reads).
class WindowFrame {
  public:
    // Nothing when the renderer's window has no surface laid out that way.
    static std::unique_ptr<WindowFrame> of(SDL_Renderer* renderer, SDL_Window* window);

    // The surface's pixels in area (inside a width x height frame), once what SDL has queued for
    // it is drawn; nothing when the surface is not of that size (a resize SDL has not caught up
    // with).
    std::optional<PixelArea> pixelsIn(const SDL_Rect& area, int width, int height);

    // Keeps the pixels of the width x height frame as they are now as the backdrop; false (and
    // none kept) when they cannot be read.
    bool keepBackdrop(int width, int height);
    bool hasBackdrop() const { return !backdrop.empty(); }
    void dropBackdrop();
    // Copies the backdrop back into these pieces of the frame, or all of it; nothing when the
    // surface is no longer of the backdrop's size.
    void restoreBackdrop(std::span<const PixelRect> pieces);
    void restoreBackdrop();

  private:
    WindowFrame(SDL_Renderer* drawing, SDL_Window* shown) : renderer(drawing), window(shown) {}

    SDL_Renderer* renderer;
    SDL_Window* window;
    std::vector<std::uint32_t> backdrop;  // rows from the top
    int backdropWidth = 0;
    int backdropHeight = 0;
};

}  // namespace engine
