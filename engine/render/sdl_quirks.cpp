/*
 * Shapes quads so that SDL's software renderer takes the intended texels to the intended pixels,
 * and works out beforehand which copy it will make of them. A large quad is cut into cells whose
 * shared edges come from the same cuts; each cell is landed on texel edges, split into two
 * triangles and sent to SDL. The functions that predict a copy repeat SDL's truncations on the
 * first triangle, so they need indices in the order splitAtTopLeft gives. Nothing is kept between
 * calls, but the pixel-by-pixel path changes the texture's modulation and the renderer's clip and
 * sets both again before it returns.
 */
#include "engine/render/sdl_quirks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/render/quad_cut.h"

namespace engine::sdl_quirks {

namespace {

// Rectangles that do not overlap give all zeros, so loops over the result run no steps.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

}  // namespace

void landOnTexelEdges(SDL_Vertex& vertex, int texelsWide, int texelsHigh) {
    const auto land = [](float& coordinate, int texels) {
        // A quad without a picture has size zero here: there is no edge to land on, and the
        // division below would fail.
        if (texels <= 0) return;
        const double edge = std::round(double{coordinate} * texels);
        // A coordinate more than a thousandth of a texel from an edge is meant to lie inside the
        // texel and stays as it is.
        if (std::abs(double{coordinate} * texels - edge) > 1e-3) return;
        float landed = static_cast<float>(edge / texels);
        // Repeats the float product and truncation used to read texels, and steps up one float at
        // a time until the edge is reached. Dividing in double and rounding to float can by itself
        // end just below it.
        while (static_cast<int>(landed * static_cast<float>(texels)) < static_cast<int>(edge))
            landed = std::nextafter(landed, 2.0f);
        coordinate = landed;
    };
    land(vertex.tex_coord.x, texelsWide);
    land(vertex.tex_coord.y, texelsHigh);
}

// From texel 0 to 100 in 3 cells, cut 1 falls at 33.33, moves to texel 33 and gives 0.33. The
// outer cuts stay exactly 0 and 1, so the grid covers the whole quad even when it starts inside a
// texel. The four-texel minimum also keeps the divisor from being zero.
double wholeTexelCut(double firstTexel, double lastTexel, int cells, int k) {
    const double cut = static_cast<double>(k) / cells;
    const bool onTexelEdges = std::abs(lastTexel - firstTexel) >= 4.0 * cells;
    if (k == 0 || k == cells || !onTexelEdges) return cut;
    const double texel = std::round(firstTexel + (lastTexel - firstTexel) * cut);
    return std::clamp((texel - firstTexel) / (lastTexel - firstTexel), 0.0, 1.0);
}

// The axis with the larger change in texels wins, and a tie goes to u. On a 64 x 32 picture an
// edge from (0, 0) to (0, 1) changes u by 0 and v by 32, so it gives 0 and 32: this is how a
// quarter-turned quad is cut along the right axis. Without a picture the result is 0 and 0, which
// leaves the cuts even.
std::pair<double, double> texelsAlong(const SDL_Vertex& from, const SDL_Vertex& to, int texelsWide,
                                      int texelsHigh) {
    const double u0 = double{from.tex_coord.x} * texelsWide, u1 = double{to.tex_coord.x} * texelsWide;
    const double v0 = double{from.tex_coord.y} * texelsHigh, v1 = double{to.tex_coord.y} * texelsHigh;
    if (std::abs(u1 - u0) >= std::abs(v1 - v0)) return {u0, u1};
    return {v0, v1};
}

// The corner with the smallest x + y counts as the top left; on a tie the earlier one stays.
// Corners (10,0), (10,10), (0,10), (0,0) have sums 10, 20, 10, 0, so the split starts at corner 3
// and gives 3, 0, 1 and 3, 1, 2.
std::array<int, 6> splitAtTopLeft(const SDL_Vertex (&corners)[4]) {
    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint& p = corners[i].position;
        const SDL_FPoint& best = corners[first].position;
        if (p.x + p.y < best.x + best.y) first = i;
    }
    // Going round from the first corner keeps the winding and puts the two ends of the diagonal at
    // indices 0 and 2, where uprightCopyOf looks for them.
    const auto corner = [first](int k) { return (first + k) % 4; };
    return {corner(0), corner(1), corner(2), corner(0), corner(2), corner(3)};
}

QuadGrid::QuadGrid(const SDL_Vertex (&corners)[4], int columns, int rows, int texelsWide, int texelsHigh)
    : columnCount(columns), rowCount(rows), wide(texelsWide), high(texelsHigh) {
    std::copy(std::begin(corners), std::end(corners), std::begin(quad));
    // S runs along the edge from corner 0 to corner 1, T along the edge from corner 0 to corner 3.
    // Columns cut S and rows cut T, also when the quad is turned.
    std::tie(firstS, lastS) = texelsAlong(corners[0], corners[1], texelsWide, texelsHigh);
    std::tie(firstT, lastT) = texelsAlong(corners[0], corners[3], texelsWide, texelsHigh);
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const SDL_FPoint &a = corners[0].position, &b = corners[1].position, &d = corners[3].position;
    // The second half accepts a quarter turn, where the first edge runs down the screen. The
    // tolerance of a thousandth of a pixel lets float noise from a rotation pass.
    axisAligned = (same(a.y, b.y) && same(a.x, d.x)) || (same(a.x, b.x) && same(a.y, d.y));
}

// The corners come out in the order of the whole quad's, so a cell can be used wherever a quad
// can. Neighbours work out their shared edge from the same cut number and so get the same
// fraction.
void QuadGrid::cell(int column, int row, SDL_Vertex (&cell)[4]) const {
    const double t0 = wholeTexelCut(firstT, lastT, rowCount, row);
    const double t1 = wholeTexelCut(firstT, lastT, rowCount, row + 1);
    const double s0 = wholeTexelCut(firstS, lastS, columnCount, column);
    const double s1 = wholeTexelCut(firstS, lastS, columnCount, column + 1);
    cell[0] = pointOfQuad(quad, s0, t0);
    cell[1] = pointOfQuad(quad, s1, t0);
    cell[2] = pointOfQuad(quad, s1, t1);
    cell[3] = pointOfQuad(quad, s0, t1);
    for (SDL_Vertex& vertex : cell) landOnTexelEdges(vertex, wide, high);
    // An axis-aligned cell is drawn as a picture copy, whose target rectangle lies on whole
    // pixels: neighbouring cells whose shared edge fell inside a pixel would leave a column or
    // row of it uncovered. Both cells put that edge on the same whole pixel.
    if (axisAligned) {
        for (SDL_Vertex& vertex : cell) {
            vertex.position.x = std::round(vertex.position.x);
            vertex.position.y = std::round(vertex.position.y);
        }
    }
}

void drawQuadGrid(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&corners)[4], int columns,
                  int rows, bool singleTriangles) {
    int texelsWide = 0, texelsHigh = 0;
    // Without a texture both sizes stay zero, which gives even cuts and no landing on texels.
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texelsWide, &texelsHigh);
    const QuadGrid grid(corners, columns, rows, texelsWide, texelsHigh);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            SDL_Vertex cell[4];
            grid.cell(column, row, cell);
            const std::array<int, 6> indices = splitAtTopLeft(cell);
            if (singleTriangles) {
                // Both calls pass all four vertices, because either triangle may refer to any of
                // them; only the three indices differ.
                SDL_RenderGeometry(renderer, texture, cell, 4, indices.data(), 3);
                SDL_RenderGeometry(renderer, texture, cell, 4, indices.data() + 3, 3);
            } else {
                SDL_RenderGeometry(renderer, texture, cell, 4, indices.data(), 6);
            }
        }
    }
}

void keepWholePixelSize(SDL_Vertex (&vertices)[4]) {
    const auto [left, right, top, bottom] = cornerBounds(vertices);
    // Exact comparison is enough, since the bounds are taken from these same corners. A quad
    // turned by anything but quarter turns has a corner off the bounds and is left alone.
    for (const SDL_Vertex& v : vertices) {
        const bool upright = (v.position.x == left || v.position.x == right) &&
                             (v.position.y == top || v.position.y == bottom);
        if (!upright) return;
    }
    constexpr float kRounding = 1e-3f;
    const float width = std::round(right - left);
    const float height = std::round(bottom - top);
    // A size that rounds to zero is never snapped, as that would make a thin quad vanish. Width
    // and height are judged apart, so one may be snapped while the other keeps its fraction.
    const bool snapWidth = width > 0 && std::abs(right - left - width) < kRounding;
    const bool snapHeight = height > 0 && std::abs(bottom - top - height) < kRounding;
    for (SDL_Vertex& v : vertices) {
        // Corners from 10.4 to 130.39999 become 10 and 130. The left side loses its fraction too:
        // adding 120 to 10.4 in floats could miss the whole width again.
        if (snapWidth) v.position.x = std::trunc(left) + (v.position.x == right ? width : 0.0f);
        if (snapHeight) v.position.y = std::trunc(top) + (v.position.y == bottom ? height : 0.0f);
    }
}

void cutStretchedToTarget(SDL_Vertex (&vertices)[4], int texelsWide, int texelsHigh, int width, int height) {
    const auto [left, right, top, bottom] = cornerBounds(vertices);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (left >= 0 && top >= 0 && right <= w && bottom <= h) return;
    // A quad wholly outside is left as it is; clamping its corners would only squash it onto the
    // target's edge.
    if (right <= 0 || bottom <= 0 || left >= w || top >= h) return;
    for (const SDL_Vertex& v : vertices) {
        const bool upright = (v.position.x == left || v.position.x == right) &&
                             (v.position.y == top || v.position.y == bottom);
        if (!upright) return;
    }
    const auto [uMin, uMax] = std::minmax(
        {vertices[0].tex_coord.x, vertices[1].tex_coord.x, vertices[2].tex_coord.x, vertices[3].tex_coord.x});
    const auto [vMin, vMax] = std::minmax(
        {vertices[0].tex_coord.y, vertices[1].tex_coord.y, vertices[2].tex_coord.y, vertices[3].tex_coord.y});
    // A quarter turn swaps which picture axis runs across the screen.
    const bool turned = vertices[0].position.x == vertices[1].position.x;
    // Texels shown along the screen's x axis, to compare with the width in pixels; the next value
    // does the same for y. On a quarter turn x is fed by v, so the picture's height counts.
    const float across =
        (turned ? vMax - vMin : uMax - uMin) * static_cast<float>(turned ? texelsHigh : texelsWide);
    const float down =
        (turned ? uMax - uMin : vMax - vMin) * static_cast<float>(turned ? texelsWide : texelsHigh);
    constexpr float kSameSize = 1e-3f;
    if (std::abs(right - left - across) < kSameSize && std::abs(bottom - top - down) < kSameSize) return;

    // The loop overwrites the corners while it still needs the uncut quad, hence the copy.
    const SDL_Vertex whole[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
    const double ex = double{whole[1].position.x} - whole[0].position.x;
    const double ey = double{whole[1].position.y} - whole[0].position.y;
    const double fx = double{whole[3].position.x} - whole[0].position.x;
    const double fy = double{whole[3].position.y} - whole[0].position.y;
    // Twice the signed area of the triangle at corner 0. At zero the edges span no area, and a
    // place on the screen has no single place in the picture.
    const double det = ex * fy - ey * fx;
    if (det == 0) return;
    for (SDL_Vertex& v : vertices) {
        // Each corner is clamped to the target, then found again as fractions of the two edges by
        // Cramer's rule. For a quad from x = -50 to 150, 100 high, on a target 100 wide, the left
        // corners move to 0 and get 50 / 200 = 0.25, the right ones move to 100 and get 150 / 200
        // = 0.75.
        const double x = std::clamp(double{v.position.x}, 0.0, double{w}) - whole[0].position.x;
        const double y = std::clamp(double{v.position.y}, 0.0, double{h}) - whole[0].position.y;
        v = pointOfQuad(whole, (x * fy - y * fx) / det, (ex * y - ey * x) / det);
    }
}

std::optional<SDL_Rect> flatRectangle(const SDL_Vertex (&vertices)[4]) {
    const auto [left, right, top, bottom] = cornerBounds(vertices);
    int corners = 0;
    for (const SDL_Vertex& v : vertices) {
        const SDL_Color& c = v.color;
        const SDL_Color& first = vertices[0].color;
        if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a) return std::nullopt;
        const bool onX = v.position.x == left || v.position.x == right;
        const bool onY = v.position.y == top || v.position.y == bottom;
        if (!onX || !onY) return std::nullopt;
        // One bit for each corner: top left 1, top right 2, bottom left 4, bottom right 8. All
        // four must turn up, so two vertices on one corner fail, and so does a quad without width
        // or height, whose vertices all count as left or as top.
        corners |= (v.position.x == left ? 1 : 2) << (v.position.y == top ? 0 : 2);
    }
    if (corners != 0b1111) return std::nullopt;
    // The first pixel whose centre is at or past the edge: 10.2 and 10.5 give 10, 10.6 gives 11.
    // The right and bottom edges use the same rule as exclusive ends, so quads that share an edge
    // neither overlap nor leave a gap. A quad from 10.6 to 11.4 covers no centre and gets width 0.
    const int x0 = static_cast<int>(std::ceil(left - 0.5f));
    const int y0 = static_cast<int>(std::ceil(top - 0.5f));
    const int x1 = static_cast<int>(std::ceil(right - 0.5f));
    const int y1 = static_cast<int>(std::ceil(bottom - 0.5f));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {

// An upright picture copy: where it goes, truncated to whole pixels as SDL copies, and the texels
// it copies there.
struct UprightCopy {
    SDL_Rect place;
    int firstTexelX, firstTexelY, texelColumns, texelRows;
    // Taken from the top left corner alone; copiesUnscaled and cellCopyOf compare the corners'
    // colours themselves.
    SDL_Color colour;
};

std::optional<UprightCopy> uprightCopyOf(int texelsWide, int texelsHigh, const SDL_Vertex (&corners)[4],
                                         const std::array<int, 6>& indices) {
    // The corners the triangles share: the top left and the bottom right of an upright rectangle.
    const SDL_Vertex& topLeft = corners[indices[0]];
    const SDL_Vertex& bottomRight = corners[indices[2]];
    const SDL_Vertex& third = corners[indices[1]];
    // The third corner may be the top right or the bottom left, depending on the winding. Only the
    // first triangle is looked at, so a caller unsure of the fourth corner has to check it.
    const bool upright =
        (third.position.x == bottomRight.position.x && third.position.y == topLeft.position.y) ||
        (third.position.x == topLeft.position.x && third.position.y == bottomRight.position.y);
    if (!upright) return std::nullopt;
    const auto texel = [](float coordinate, int texels) {
        return static_cast<int>(coordinate * static_cast<float>(texels));
    };
    UprightCopy copy{};
    copy.firstTexelX = texel(topLeft.tex_coord.x, texelsWide);
    copy.firstTexelY = texel(topLeft.tex_coord.y, texelsHigh);
    copy.texelColumns = texel(bottomRight.tex_coord.x, texelsWide) - copy.firstTexelX;
    copy.texelRows = texel(bottomRight.tex_coord.y, texelsHigh) - copy.firstTexelY;
    // The size is the truncated difference, not the difference of truncated corners: from 10.6 to
    // 20.4 the place is 10 and the width 9, although the corners truncate to 10 and 20.
    copy.place = {static_cast<int>(topLeft.position.x), static_cast<int>(topLeft.position.y),
                  static_cast<int>(bottomRight.position.x - topLeft.position.x),
                  static_cast<int>(bottomRight.position.y - topLeft.position.y)};
    copy.colour = topLeft.color;
    // A flipped picture has a negative texel count and is refused here. Callers rely on positive
    // sizes, for they divide by them and convert them to unsigned.
    if (copy.texelColumns <= 0 || copy.texelRows <= 0 || copy.place.w <= 0 || copy.place.h <= 0)
        return std::nullopt;
    return copy;
}

std::optional<UprightCopy> uprightCopyOf(SDL_Texture* texture, const SDL_Vertex (&corners)[4],
                                         const std::array<int, 6>& indices) {
    if (!texture) return std::nullopt;
    int texelsWide = 0, texelsHigh = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texelsWide, &texelsHigh);
    return uprightCopyOf(texelsWide, texelsHigh, corners, indices);
}

// Whether the corners are the four corners of an upright rectangle.
bool isRectangle(const SDL_Vertex (&corners)[4]) {
    const auto [left, right, top, bottom] = cornerBounds(corners);
    int found = 0;
    for (const SDL_Vertex& v : corners) {
        if ((v.position.x != left && v.position.x != right) ||
            (v.position.y != top && v.position.y != bottom))
            return false;
        found |= (v.position.x == left ? 1 : 2) << (v.position.y == top ? 0 : 2);
    }
    return found == 0b1111;
}

bool sameColours(const SDL_Vertex (&corners)[4]) {
    const SDL_Color& colour = corners[0].color;
    return std::all_of(std::begin(corners), std::end(corners), [&](const SDL_Vertex& v) {
        return v.color.r == colour.r && v.color.g == colour.g && v.color.b == colour.b &&
               v.color.a == colour.a;
    });
}

}  // namespace

bool copiesUnscaled(SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
    const auto [left, right, top, bottom] = cornerBounds(corners);
    // A quarter turn goes as two triangles, and a larger quad as a grid.
    if (corners[0].position.x == corners[1].position.x || right - left > kLargestQuadSpan ||
        bottom - top > kLargestQuadSpan)
        return false;
    if (!sameColours(corners)) return false;
    const std::optional<UprightCopy> copy = uprightCopyOf(texture, corners, splitAtTopLeft(corners));
    // Sizes are compared after truncation, so a fraction of a pixel too much does not count as
    // scaling.
    return copy && copy->texelColumns == copy->place.w && copy->texelRows == copy->place.h;
}

// Each false return comes before any state is changed, so the caller can still draw the quad the
// usual way. True means the quad is done, even when the clip misses it and no pixel is drawn.
bool copyClippedPixelByPixel(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&corners)[4],
                             const std::array<int, 6>& indices, const SDL_Rect& clip,
                             const SDL_Rect& target) {
    if (clip.w * clip.h > kLargestPixelByPixelClip) return false;
    const std::optional<UprightCopy> copy = uprightCopyOf(texture, corners, indices);
    if (!copy) return false;
    const SDL_Rect& place = copy->place;
    const int firstTexelX = copy->firstTexelX, firstTexelY = copy->firstTexelY;
    const int texelColumns = copy->texelColumns, texelRows = copy->texelRows;
    if (texelColumns == place.w && texelRows == place.h) return false;
    if (place.x < 0 || place.y < 0 || place.x + place.w > target.w || place.y + place.h > target.h)
        return false;

    // 10 texels over 4 pixels give a step of 2.5, held as 163840. Starting half a step in, the
    // pixels take texels 1, 3, 6 and 8. The position stays below the texel count shifted by 16, so
    // it fits 32 bits for pictures under 65536 texels a side.
    const std::uint32_t stepX =
        (static_cast<std::uint32_t>(texelColumns) << 16) / static_cast<std::uint32_t>(place.w);
    const std::uint32_t stepY =
        (static_cast<std::uint32_t>(texelRows) << 16) / static_cast<std::uint32_t>(place.h);
    const SDL_Rect area = intersect(clip, place);
    // SDL_RenderCopy takes no vertex colours, so the quad's colour and alpha go in as texture
    // modulation.
    SDL_SetTextureColorMod(texture, copy->colour.r, copy->colour.g, copy->colour.b);
    SDL_SetTextureAlphaMod(texture, copy->colour.a);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Counted from the top of the whole copy, not of the clip: this is what makes the texel
        // independent of where the clip cuts.
        const auto row = static_cast<std::uint32_t>(y - place.y);
        const int texelY = firstTexelY + static_cast<int>((row * stepY + stepY / 2) >> 16);
        for (int x = area.x; x < area.x + area.w; ++x) {
            const auto column = static_cast<std::uint32_t>(x - place.x);
            const int texelX = firstTexelX + static_cast<int>((column * stepX + stepX / 2) >> 16);
            // The texel goes to two by two pixels clipped to the one: still a scaled copy, which
            // SDL blends with the whole copy's arithmetic (an unscaled one rounds faint edges
            // differently), and the clip's corner is where the texel starts.
            const SDL_Rect source{texelX, texelY, 1, 1};
            const SDL_Rect pixel{x, y, 1, 1};
            const SDL_Rect block{x, y, 2, 2};
            SDL_RenderSetClipRect(renderer, &pixel);
            SDL_RenderCopy(renderer, texture, &source, &block);
        }
    }
    // Modulation goes back to plain white and opaque, not to earlier values, and the clip to the
    // one passed in, which therefore has to be the clip the caller wants to go on with.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderSetClipRect(renderer, &clip);
    return true;
}

std::optional<CellCopy> cellCopyOf(const SDL_Vertex (&cell)[4], int texelsWide, int texelsHigh,
                                   const SDL_Rect& target) {
    // The rectangle test covers the fourth corner, which uprightCopyOf does not look at.
    if (cell[0].position.x == cell[1].position.x || !sameColours(cell) || !isRectangle(cell))
        return std::nullopt;
    const std::optional<UprightCopy> copy = uprightCopyOf(texelsWide, texelsHigh, cell, splitAtTopLeft(cell));
    if (!copy) return std::nullopt;
    const SDL_Rect& place = copy->place;
    // An empty scaled copy means an exact blit, which differs from returning nothing, where no
    // copy is foretold. This case comes before the target test because an unscaled copy may reach
    // past the edges.
    if (copy->texelColumns == place.w && copy->texelRows == place.h) return CellCopy{std::nullopt};
    if (place.x < target.x || place.y < target.y || place.x + place.w > target.x + target.w ||
        place.y + place.h > target.y + target.h)
        return std::nullopt;
    return CellCopy{
        ScaledCopy{place, {copy->firstTexelX, copy->firstTexelY, copy->texelColumns, copy->texelRows}}};
}

}  // namespace engine::sdl_quirks
