#pragma once

#include <SDL.h>

namespace engine {

// The smallest upright rectangle that holds a quad's corners, in the units of their positions.
struct CornerBounds {
    float left, right, top, bottom;
};
CornerBounds cornerBounds(const SDL_Vertex (&corners)[4]);

// The point at (s, t) of a quad, s along its first edge and t up its side (both 0 to 1), with the
// texture coordinate and colour found there. Corners run bottom-left, bottom-right, top-right,
// top-left.
SDL_Vertex pointOfQuad(const SDL_Vertex (&corners)[4], double s, double t);

// What is left of a quad (in target pixels) once the parts of it beyond a target of width x
// height pixels, and beyond `margin` around it, are cut away.
enum class QuadOnTarget {
    Whole,    // it lies within the margin: unchanged
    Cut,      // the corners are now those of the part over the target and the margin
    Nothing,  // no part of it shows
    Uncut,    // it reaches beyond but is no parallelogram, so it is unchanged
};

// Cuts a quad that reaches beyond the margin down to the part that can show, its texture
// coordinates and colours following: a picture drawn a million pixels wide then costs what one
// drawn over the target costs. Every quad the engine makes is a parallelogram (a rectangle under
// an affine transform), whose part over a rectangle is found by turning the rectangle's corners
// into the quad's own (s, t).
QuadOnTarget cutToTarget(SDL_Vertex (&corners)[4], int width, int height, float margin);

}  // namespace engine
