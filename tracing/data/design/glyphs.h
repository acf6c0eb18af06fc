#pragma once

#include <string>
#include <vector>

#include "tracing/data/design/curve.h"

namespace glyph_design {

using Path = std::vector<Point>;

// One glyph as stored: a name for the tables and one path per stroke, in writing order.
struct Glyph {
    std::string name;
    std::vector<Path> strokes;
};

// The 26 capitals and the 26 small letters (stored frame, around (512, 384)), as guide paths with
// the point counts the tracing screens expect.
std::vector<Glyph> capitalLetters();
std::vector<Glyph> smallLetters();

// The numbers 1 to 20 as stroke centre lines in the capital frame.
std::vector<Glyph> numbers();

}  // namespace glyph_design
