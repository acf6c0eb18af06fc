#include "content/glyphs/glyph_pictures.h"

#include "content/glyphs/picture_writer.h"

namespace content {

void writeGlyphPictures(const std::filesystem::path& resDir, unsigned threads) {
    std::filesystem::create_directories(resDir);
    glyphs::writePictures(resDir, glyphs::allGlyphs(), threads);
}

}  // namespace content
