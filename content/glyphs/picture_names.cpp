#include "content/glyphs/picture_names.h"

namespace content::glyphs {

namespace {

using tracing::GlyphSet;

std::string number(int n) {
    return std::to_string(n);
}

// The capital letters are set 2 in the file names and the small letters set 1.
std::string letterSet(GlyphSet set) {
    return set == GlyphSet::capital ? "2" : "1";
}

}  // namespace

std::string outlinePictureName(GlyphSet set, int glyph) {
    if (set == GlyphSet::number) return "number_" + number(glyph) + ".png";
    return "backLetter_" + letterSet(set) + "_" + number(glyph) + ".png";
}

std::string dotPictureName(GlyphSet set, int glyph, int dot) {
    if (set == GlyphSet::number) return "number_" + number(glyph) + "_2_" + number(dot) + ".png";
    return "character_" + number(glyph) + "_" + letterSet(set) + "_" + number(dot) + ".png";
}

std::string strokePictureName(GlyphSet set, int glyph, int stroke) {
    if (set == GlyphSet::number) return "numberLine_" + number(glyph) + "_2_" + number(stroke) + ".png";
    return "line_" + number(glyph) + "_" + letterSet(set) + "_" + number(stroke) + ".png";
}

}  // namespace content::glyphs
