#pragma once

// Draws a turned picture quad of one colour pixel by pixel on the CPU. SDL's software renderer
// draws such a quad through its general triangle path, which costs tens of microseconds for a
// small sparkle; this does the same work in a few, on the pixels the renderer hands it (the
// window surface's own, or a tile of a target read and written back).

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// A picture's pixels kept on the CPU: ARGB8888 (or ABGR8888 when red comes first, as SDL keeps
// a decoded picture with alpha), rows from the top, width x height.
struct HeldPixels {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool redFirst = false;
};

// Pixels of a target (ARGB8888, rows from the top) covering `area` of it, from its top left
// pixel; a row starts rowPixels after the one above (area.w when 0: a buffer of the area alone).
struct PixelArea {
    std::uint32_t* pixels = nullptr;
    SDL_Rect area{0, 0, 0, 0};
    int rowPixels = 0;

    std::ptrdiff_t rowStep() const { return rowPixels > 0 ? rowPixels : area.w; }
};

// The ways of putting a pixel over another that SDL's renderers all have, with SDL's software
// arithmetic: the picture's colour times the quad's colour (each / 255), then for Blend
// d = s * sa / 255 + d * (255 - sa) / 255 (alpha likewise), Add d + s * sa / 255 (alpha kept),
// Mod s * d / 255, Mul s * d / 255 + d * (255 - sa) / 255, None s.
enum class PixelBlend { None, Blend, Add, Mod, Mul };

// The SDL blend mode's pixel arithmetic; nothing for custom modes.
std::optional<PixelBlend> pixelBlendOf(SDL_BlendMode mode);

// The pixels a quad (corners in target pixels, in order around it; texture coordinates 0 to 1
// over the held pixels) covers inside clip: those whose centres lie inside it, rounded out to a
// rectangle. Nothing when it covers none, or a corner is not a finite number.
std::optional<SDL_Rect> quadRasterBounds(const SDL_Vertex (&corners)[4], const SDL_Rect& clip);

// Draws the quad into the pixels of `into`, and no pixel outside its area: a parallelogram with
// its picture spread evenly over it (a picture moved, turned and scaled) at once, any other as two
// triangles (corners 0 1 2 and 0 2 3). A pixel is drawn when its centre lies inside the quad; one
// on an edge goes to the triangle or quad whose edge is a top or a left one, so quads sharing an
// edge neither overlap nor leave a gap. Each pixel shows the texel its centre maps to (nearest, as
// SDL samples), times the colour, put over the pixel there with the blend. A quad of no area,
// or with a corner that is not a finite number, draws nothing.
void rasterizeQuad(const SDL_Vertex (&corners)[4], const HeldPixels& picture, SDL_Color colour,
                   PixelBlend blend, const PixelArea& into);

// An upright copy of a picture's texels stretched over a rectangle of whole pixels, as SDL's
// software renderer copies one: `place` is where it goes, `texels` the texels it shows there.
struct ScaledCopy {
    SDL_Rect place;
    SDL_Rect texels;
};

// Draws the pixels of `into` that the copy covers as SDL's scaled software copy does: pixel i of
// the place (from its left) shows texel texels.x + ((i * step + step / 2) >> 16), where step is
// (texels.w << 16) / place.w, and rows likewise; times the colour, put over the pixel there with
// the blend. Whatever part of the place `into` covers, each pixel gets the texel the whole copy
// gives it. A copy with no pixels or texels, or texels outside the picture, draws nothing.
void copyScaled(const ScaledCopy& copy, const HeldPixels& picture, SDL_Color colour, PixelBlend blend,
                const PixelArea& into);

}  // namespace engine
