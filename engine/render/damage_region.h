#pragma once

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/picture_trim.h"
#include "engine/render/render_command.h"

namespace engine {

// A corner of a quad: where it is (x, y) and the point of its picture there (u, v).
struct MappedCorner {
    double x, y, u, v;
};

// A box in the plane of a quad's corners.
struct PlaneBox {
    double minX, maxX, minY, maxY;
};

// Where a picture's outline lands on a quad with these corners: the box around the outline's
// corners carried by each of the four triangles the quad may be cut into (along either
// diagonal), in the corners' own coordinates. Nothing when one of them has no area in the
// picture.
std::optional<PlaneBox> outlineBox(const std::array<MappedCorner, 4>& corners, const ContentOutline& outline);

// The pixels of the frame target that a quad may change (SDL pixels, origin at the top left): the
// rectangle around its corners once turned into pixels of a target `height` pixels high, rounded
// out and grown by a pixel, cut to the target. Nothing when it lies wholly outside. A quad whose
// clear pixels change nothing may give its picture's outline: then only where the outline lands.
std::optional<PixelRect> quadPixelBounds(const Quad& quad, float pixelsPerPoint, int width, int height,
                                         const ContentOutline* outline = nullptr);

// The part of the frame a frame draws again: a few rectangles, which may overlap. It only grows
// until cleared, so what lay inside it stays inside.
class DamageRegion {
  public:
    void clear() {
        rects.clear();
        summedArea = 0;
    }
    void add(PixelRect rect);
    bool touches(const PixelRect& rect) const;
    std::span<const PixelRect> getRects() const { return rects; }
    // The rectangles' areas summed (a pixel under two counts twice).
    long long area() const { return summedArea; }
    // The same pixels as rectangles that do not overlap, into pieces (emptied first): a pixel
    // drawn once in each of them is drawn once.
    void splitApart(std::vector<PixelRect>& pieces);

  private:
    // Room for what a frame's damage takes, made once: a steady frame allocates nothing.
    static constexpr std::size_t kRoom = 256;

    std::vector<PixelRect> rects;  // keeps its room from frame to frame
    // What splitApart works with, kept likewise.
    std::vector<PixelRect> fragments;
    std::vector<PixelRect> cut;
    long long summedArea = 0;
};

}  // namespace engine
