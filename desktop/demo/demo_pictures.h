#pragma once

#include <memory>

namespace engine {
class Texture;
}

// The demo's pictures are painted at start, so the program needs no files to show it.
namespace desktop::demo {

enum class DemoPicture { Ball, Star, Tile };

// The picture as a texture whose file name reads "demo/ball", "demo/star" or "demo/tile"; null
// when the renderer cannot take it.
std::shared_ptr<engine::Texture> makeDemoPicture(DemoPicture picture);

}  // namespace desktop::demo
