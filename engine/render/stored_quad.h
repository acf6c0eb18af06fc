#pragma once

#include <optional>

#include "engine/render/render_command.h"

namespace engine {

class Texture;

// The part of a quad that shows the stored pixels of a trimmed texture, its texture coordinates
// turned from the whole picture to the stored part; nothing when the quad shows none of them.
// What the rest of the quad showed was transparent border, so drawing the part alone changes
// no pixel.
//
// The quad's texture coordinates span an axis-aligned rectangle of the picture, as those of
// every quad the engine makes do, and its corners share one colour.
std::optional<Quad> quadOnStoredPixels(const Quad& quad, const Texture& texture);

}  // namespace engine
