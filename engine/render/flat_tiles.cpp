/*
 * Fills a rectangle with a translucent colour by copying a cached opaque texture of that colour
 * over it, square by square. blend asks tileOf for the texture, sets its alpha, then walks the
 * area. tileOf finds the texture in the map or makes and keeps one, so a colour is uploaded once
 * for as long as it stays there.
 */
#include "engine/render/flat_tiles.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr int kTileSide = 256;
// Layers keep to a few colours; one that keeps changing its colour must not pile up tiles.
constexpr std::size_t kMostTiles = 16;

}  // namespace

FlatTiles::FlatTiles(SDL_Renderer* sdlRenderer) : renderer(sdlRenderer) {}

FlatTiles::~FlatTiles() {
    for (const auto& [rgb, tile] : tiles) SDL_DestroyTexture(tile);
}

SDL_Texture* FlatTiles::tileOf(SDL_Color colour) {
    // Alpha is left out of the key, so a fade through many alphas of one colour shares one tile.
    const std::uint32_t rgb = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    if (const auto found = tiles.find(rgb); found != tiles.end()) return found->second;
    if (tiles.size() >= kMostTiles) {
        for (const auto& [key, tile] : tiles) SDL_DestroyTexture(tile);
        tiles.clear();
    }
    SDL_Texture* tile =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTileSide, kTileSide);
    if (!tile) return nullptr;
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kTileSide) * kTileSide,
                                            0xff000000u | rgb);
    // Without the blend mode SDL would ignore the alpha that blend sets on the tile.
    if (SDL_UpdateTexture(tile, nullptr, pixels.data(), kTileSide * 4) != 0 ||
        SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND) != 0) {
        SDL_DestroyTexture(tile);
        return nullptr;
    }
    tiles.emplace(rgb, tile);
    return tile;
}

bool FlatTiles::blend(const SDL_Rect& area, SDL_Color colour) {
    SDL_Texture* tile = tileOf(colour);
    if (!tile || SDL_SetTextureAlphaMod(tile, colour.a) != 0) return false;
    for (int y = area.y; y < area.y + area.h; y += kTileSide) {
        for (int x = area.x; x < area.x + area.w; x += kTileSide) {
            // The last column and row are cut to fit: a width of 600 takes parts of 256, 256 and
            // 88.
            const SDL_Rect part{x, y, std::min(kTileSide, area.x + area.w - x),
                                std::min(kTileSide, area.y + area.h - y)};
            const SDL_Rect texels{0, 0, part.w, part.h};
            SDL_RenderCopy(renderer, tile, &texels, &part);
        }
    }
    return true;
}

}  // namespace engine
