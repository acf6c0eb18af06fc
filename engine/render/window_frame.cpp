/*
 * Reads and writes a window's pixels directly in its SDL surface, and keeps a copy of a whole
 * frame from which pieces can be put back. Both directions go through pixelsIn, which flushes the
 * renderer and checks the surface anew. A backdrop has to be kept before it can be restored, and
 * only fits a window of the same size.
 */
#include "engine/render/window_frame.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::unique_ptr<WindowFrame> WindowFrame::of(SDL_Renderer* renderer, SDL_Window* window) {
    if (!renderer || !window) return nullptr;
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    // A surface that must be locked is refused because nothing here locks it, and the pitch must
    // divide by 4 because rows are stepped in 32-bit pixels.
    if (!surface || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0) return nullptr;
    const std::uint32_t format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
    return std::unique_ptr<WindowFrame>(new WindowFrame(renderer, window));
}

std::optional<PixelArea> WindowFrame::pixelsIn(const SDL_Rect& area, int width, int height) {
    // SDL may still hold queued drawing: unflushed, it would be missing from what is read and
    // could later cover what is written.
    SDL_RenderFlush(renderer);
    // Asked for each time: SDL makes the surface again when the window's size changes.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->w != width || surface->h != height || surface->pitch % 4 != 0)
        return std::nullopt;
    if (area.x < 0 || area.y < 0 || area.w < 0 || area.h < 0 || area.x + area.w > width ||
        area.y + area.h > height)
        return std::nullopt;
    const int rowPixels = surface->pitch / 4;
    auto* const topLeft = static_cast<std::uint32_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(area.y) * rowPixels + area.x;
    return PixelArea{topLeft, area, rowPixels};
}

bool WindowFrame::keepBackdrop(int width, int height) {
    const std::optional<PixelArea> frame = pixelsIn({0, 0, width, height}, width, height);
    // A failed copy also drops the older backdrop, so a stale frame is not restored later.
    if (!frame) {
        dropBackdrop();
        return false;
    }
    backdrop.resize(static_cast<std::size_t>(width) * height);
    backdropWidth = width;
    backdropHeight = height;
    // Row by row, since surface rows may be padded while the backdrop's are packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(backdrop.data() + static_cast<std::size_t>(y) * width,
                    frame->pixels + y * frame->rowStep(),
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    return true;
}

void WindowFrame::dropBackdrop() {
    backdrop.clear();
    backdropWidth = backdropHeight = 0;
}

void WindowFrame::restoreBackdrop(std::span<const PixelRect> pieces) {
    if (!hasBackdrop()) return;
    const std::optional<PixelArea> frame =
        pixelsIn({0, 0, backdropWidth, backdropHeight}, backdropWidth, backdropHeight);
    if (!frame) return;
    for (const PixelRect& piece : pieces) {
        const int x0 = std::max(piece.x, 0), x1 = std::min(piece.x + piece.width, backdropWidth);
        const int y0 = std::max(piece.y, 0), y1 = std::min(piece.y + piece.height, backdropHeight);
        // A negative width would turn into a huge size in memcpy. Rows need no such test, as their
        // loop simply does not run.
        if (x0 >= x1) continue;
        for (int y = y0; y < y1; ++y)
            std::memcpy(frame->pixels + y * frame->rowStep() + x0,
                        backdrop.data() + static_cast<std::size_t>(y) * backdropWidth + x0,
                        static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
    }
}

void WindowFrame::restoreBackdrop() {
    const PixelRect whole{0, 0, backdropWidth, backdropHeight};
    restoreBackdrop(std::span(&whole, 1));
}

}  // namespace engine
