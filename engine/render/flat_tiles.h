#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

// Draws a translucent flat colour (a popup's backdrop, a fade's black) over a rectangle as copies
// of an opaque tile of that colour at the colour's alpha. SDL's software renderer blends a
// copy of a picture without an alpha channel about five times faster than it blends a filled
// rectangle, and those layers cover the whole window. The tiles belong to one SDL renderer and
// die with this object, which must go before the renderer does.
class FlatTiles {
  public:
    explicit FlatTiles(SDL_Renderer* renderer);
    ~FlatTiles();
    FlatTiles(const FlatTiles&) = delete;
    FlatTiles& operator=(const FlatTiles&) = delete;

    // Blends the colour over the area of the bound target (plain alpha blending; the target's
    // alpha becomes opaque). False when no tile could be made: the caller draws it another way.
    bool blend(const SDL_Rect& area, SDL_Color colour);

  private:
    SDL_Texture* tileOf(SDL_Color colour);

    SDL_Renderer* renderer;
    std::unordered_map<std::uint32_t, SDL_Texture*> tiles;  // by 0xRRGGBB
};

}  // namespace engine
