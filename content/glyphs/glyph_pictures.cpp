#include "content/glyphs/glyph_pictures.h"

namespace content {

void writeGlyphPictures(const std::filesystem::path& /*resDir*/, unsigned /*threads*/) {}

}  // namespace content
