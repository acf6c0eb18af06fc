#pragma once

// The ways around faults and costs of SDL 2's software renderer, which the renderer applies to
// every quad it draws. Kept apart from the renderer so that each can be tested on its own.

#include <SDL.h>

#include "engine/render/quad_raster.h"

#include <array>
#include <optional>
#include <utility>

namespace engine::sdl_quirks {

// SDL 2.26's software renderer reads past its buffers on textured triangles that span about
// 900 x 700 pixels or more, and crashes. A quad larger than this on either axis is drawn as a grid
// of smaller quads: the mapping from picture to screen is affine, so the grid shows the same
// picture.
inline constexpr float kLargestQuadSpan = 512.0f;

// A quad cut to its target takes (side + 2 x 512) / 512 cells each way: 34 x 34 on the largest
// window (16384 pixels a side). One that takes more can only be a sliver sheared far out of the
// target, and is left out.
inline constexpr double kMostCellsPerQuad = 4096;

// SDL's software copy takes the texels of a quad as texture coordinate x size, truncated. A
// coordinate meant for a texel edge may come out of float rounding a hair below it and lose a
// whole texel; it is moved up to the first float that reaches the edge.
void landOnTexelEdges(SDL_Vertex& vertex, int texelsWide, int texelsHigh);

// Where cut k of a grid of `cells` crosses an edge of a quad, as a fraction of the edge: spread
// evenly, each moved to the nearest texel edge of the picture (from firstTexel to lastTexel along
// the edge), so that no texel is split between two cells. A picture drawn so large that a cell
// holds less than four of its texels keeps the even cuts: moved to its few texel edges, cells
// would merge into ones larger than the software renderer draws safely.
double wholeTexelCut(double firstTexel, double lastTexel, int cells, int k);

// The texel coordinates at two corners along the axis of the picture that their edge runs on.
std::pair<double, double> texelsAlong(const SDL_Vertex& from, const SDL_Vertex& to, int texelsWide,
                                      int texelsHigh);

// The two triangles of a quad, split along the diagonal from its corner nearest the top left of
// the target. SDL's software renderer draws an axis-aligned quad as a picture copy, and copies one
// split along the other diagonal a pixel to the right of where it belongs.
std::array<int, 6> splitAtTopLeft(const SDL_Vertex (&corners)[4]);

// The columns x rows smaller quads a quad is drawn as: cut on whole texels (wholeTexelCut),
// landed on texel edges and, when the quad is axis-aligned, on whole pixels.
class QuadGrid {
  public:
    QuadGrid(const SDL_Vertex (&corners)[4], int columns, int rows, int texelsWide, int texelsHigh);
    void cell(int column, int row, SDL_Vertex (&cell)[4]) const;

  private:
    SDL_Vertex quad[4];
    int columnCount, rowCount, wide, high;  // the cells each way; the picture's texels each way
    double firstS = 0, lastS = 0, firstT = 0, lastT = 0;
    bool axisAligned = false;
};

// Draws the quad as columns x rows smaller quads; singleTriangles sends each triangle alone.
void drawQuadGrid(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&corners)[4], int columns,
                  int rows, bool singleTriangles);

// An upright picture quad whose width or height misses a whole number of pixels by float rounding
// alone (119.99997 for a picture 120 pixels high) is given that whole number. SDL's software renderer
// truncates a copy's place and size to whole pixels, so it would stretch the picture by a pixel,
// through its scaling path, which also makes and frees a scratch surface for every such copy. The
// corner is put on the whole pixel SDL truncates it to, where the width is exact in floats too.
void keepWholePixelSize(SDL_Vertex (&vertices)[4]);

// SDL's software renderer copies a stretched picture that reaches past the target's edges
// through a scratch surface of the whole stretched size, made and freed for every such copy (a
// train platform sliding in: every frame). An upright stretched quad is cut to the target
// instead; the cut corners take the picture's coordinates and colour at their new places. A
// quad drawn at its picture's own size is left to SDL, which clips it exactly.
void cutStretchedToTarget(SDL_Vertex (&vertices)[4], int texelsWide, int texelsHigh, int width, int height);

// The pixels of an axis-aligned quad of one colour, as the software renderer fills them (those
// whose centres lie inside); none when the quad is turned or its corners differ in colour.
std::optional<SDL_Rect> flatRectangle(const SDL_Vertex (&vertices)[4]);

// Whether SDL's software renderer draws the quad as a copy of its picture at the picture's own
// size, upright and not flipped, in one piece: such a copy clipped shows inside the clip just
// what the whole copy shows there.
bool copiesUnscaled(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);

// Clips of at most this many pixels over a scaled picture copy are drawn pixel by pixel (below).
inline constexpr int kLargestPixelByPixelClip = 64;

// SDL's software renderer copies a scaled axis-aligned picture by nearest texels, stepping through
// its rectangle (truncated to whole pixels and texels) in 16.16 fixed point from half a step in.
// Where a clip cuts into the copy it works out a new source rectangle, rounded, and steps from
// there: edge pixels inside the clip may then show the next texel. A small clip (the hit test's
// one pixel) over such a copy is therefore drawn one pixel at a time, each from the texel that
// the whole copy shows there. False when the quad is not such a copy: turned, flipped, not
// scaled, or reaching out of the target (SDL clips that too).
bool copyClippedPixelByPixel(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&corners)[4],
                             const std::array<int, 6>& indices, const SDL_Rect& clip, const SDL_Rect& target);

// How SDL's software renderer copies a quad (or a cell of a grid) that it takes for an upright
// picture copy: at the picture's own size (no scaled copy: SDL's exact blit, which clips
// exactly) or scaled, with the rectangle of whole pixels and texels it steps through.
struct CellCopy {
    std::optional<ScaledCopy> scaled;
};

// The copy SDL's software renderer makes of an upright quad of one colour given as two triangles
// split at the top left, on a picture of texelsWide x texelsHigh; nothing when it is not such a
// copy, or when its scaled copy reaches out of the target (SDL then scales through a scratch
// picture, from other texels).
std::optional<CellCopy> cellCopyOf(const SDL_Vertex (&cell)[4], int texelsWide, int texelsHigh,
                                   const SDL_Rect& target);

}  // namespace engine::sdl_quirks
