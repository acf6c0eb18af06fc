#include "tracing/data/stroke_tables.h"

#include <span>

namespace tracing {

const std::int32_t subLine1[27] = {0, 3, 3, 1, 2, 4, 3, 3, 3, 3, 1, 3, 2, 4,
                                   3, 1, 2, 2, 3, 1, 2, 1, 2, 4, 2, 3, 3};

const std::int32_t lineBrek1[108] = {
    0,  0,  0,  0,   // row 0
    10, 20, 24, 0,   // A
    7,  15, 21, 0,   // B
    11, 0,  0,  0,   // C
    6,  15, 0,  0,   // D
    7,  12, 17, 22,  // E
    7,  11, 15, 0,   // F
    11, 15, 16, 0,   // G
    7,  14, 18, 0,   // H
    4,  8,  12, 0,   // I
    10, 0,  0,  0,   // J
    8,  14, 19, 0,   // K
    8,  12, 0,  0,   // L
    7,  13, 19, 26,  // M
    7,  14, 20, 0,   // N
    10, 0,  0,  0,   // O
    6,  13, 0,  0,   // P
    12, 17, 0,  0,   // Q
    7,  15, 19, 0,   // R
    12, 0,  0,  0,   // S
    6,  12, 0,  0,   // T
    14, 0,  0,  0,   // U
    7,  14, 0,  0,   // V
    7,  13, 20, 25,  // W
    7,  13, 0,  0,   // X
    5,  10, 13, 0,   // Y
    5,  12, 17, 0,   // Z
};

const std::int32_t subLine[27] = {0, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 3, 1, 3,
                                  2, 1, 2, 2, 2, 1, 2, 2, 2, 4, 2, 3, 3};

const std::int32_t lineBrek[108] = {
    0,  0,  0,  0,   // row 0
    8,  16, 0,  0,   // a
    8,  18, 0,  0,   // b
    11, 0,  0,  0,   // c
    11, 19, 0,  0,   // d
    4,  17, 0,  0,   // e
    7,  9,  0,  0,   // f
    7,  15, 0,  0,   // g
    7,  13, 0,  0,   // h
    4,  5,  0,  0,   // i
    5,  6,  0,  0,   // j
    7,  11, 15, 0,   // k
    6,  0,  0,  0,   // l
    5,  11, 17, 0,   // m
    5,  11, 0,  0,   // n
    8,  0,  0,  0,   // o
    6,  13, 0,  0,   // p
    7,  13, 0,  0,   // q
    6,  9,  0,  0,   // r
    9,  0,  0,  0,   // s
    7,  10, 0,  0,   // t
    6,  11, 0,  0,   // u
    6,  11, 0,  0,   // v
    6,  11, 16, 21,  // w
    6,  12, 0,  0,   // x
    5,  11, 13, 0,   // y
    5,  11, 15, 0,   // z
};

const std::int32_t subLine2[21] = {0, 2, 2, 2, 3, 3, 2, 2, 4, 2, 4, 4, 4, 4, 5, 5, 4, 4, 6, 4, 4};

const std::int32_t lineBrek2[126] = {
    0,  0,  0,  0,  0,  0,   // row 0
    4,  9,  0,  0,  0,  0,   // 1
    10, 15, 0,  0,  0,  0,   // 2
    8,  15, 0,  0,  0,  0,   // 3
    5,  9,  14, 0,  0,  0,   // 4
    4,  7,  15, 0,  0,  0,   // 5
    7,  14, 0,  0,  0,  0,   // 6
    4,  9,  0,  0,  0,  0,   // 7
    4,  8,  12, 16, 0,  0,   // 8
    8,  14, 0,  0,  0,  0,   // 9
    4,  9,  15, 21, 0,  0,   // 10
    4,  9,  13, 18, 0,  0,   // 11
    4,  9,  19, 24, 0,  0,   // 12
    4,  9,  17, 24, 0,  0,   // 13
    4,  9,  14, 18, 23, 0,   // 14
    4,  9,  13, 16, 24, 0,   // 15
    4,  9,  16, 23, 0,  0,   // 16
    4,  9,  13, 18, 0,  0,   // 17
    4,  9,  13, 17, 22, 25,  // 18
    4,  9,  17, 23, 0,  0,   // 19
    10, 15, 21, 27, 0,  0,   // 20
};

namespace {

struct SetTables {
    std::span<const std::int32_t> counts;
    std::span<const std::int32_t> breaks;
    int rowWidth;
};

SetTables tablesOf(GlyphSet set) {
    switch (set) {
        case GlyphSet::capital:
            return {subLine1, lineBrek1, 4};
        case GlyphSet::small:
            return {subLine, lineBrek, 4};
        case GlyphSet::number:
            return {subLine2, lineBrek2, 6};
    }
    return {subLine1, lineBrek1, 4};
}

bool validGlyph(GlyphSet set, int glyph) {
    return glyph >= 1 && glyph <= glyphCount(set);
}

}  // namespace

int glyphCount(GlyphSet set) {
    return static_cast<int>(tablesOf(set).counts.size()) - 1;
}

std::string glyphText(GlyphSet set, int glyph) {
    switch (set) {
        case GlyphSet::capital:
            return std::string(1, static_cast<char>('A' + glyph - 1));
        case GlyphSet::small:
            return std::string(1, static_cast<char>('a' + glyph - 1));
        case GlyphSet::number:
            break;
    }
    return std::to_string(glyph);
}

int breakRowWidth(GlyphSet set) {
    return tablesOf(set).rowWidth;
}

int strokes(GlyphSet set, int glyph) {
    if (!validGlyph(set, glyph)) return 0;
    return tablesOf(set).counts[static_cast<std::size_t>(glyph)];
}

int breakAt(GlyphSet set, int glyph, int k) {
    const SetTables tables = tablesOf(set);
    if (!validGlyph(set, glyph) || k < 0 || k >= tables.rowWidth) return 0;
    return tables.breaks[static_cast<std::size_t>(glyph) * static_cast<std::size_t>(tables.rowWidth) +
                         static_cast<std::size_t>(k)];
}

int dotCount(GlyphSet set, int glyph) {
    const int count = strokes(set, glyph);
    return count > 0 ? breakAt(set, glyph, count - 1) : 0;
}

int strokeOfDot(GlyphSet set, int glyph, int dot) {
    if (dot < 1) return 0;
    const int count = strokes(set, glyph);
    for (int k = 0; k < count; ++k) {
        if (dot <= breakAt(set, glyph, k)) return k + 1;
    }
    return 0;
}

DotRange dotsOfStroke(GlyphSet set, int glyph, int stroke) {
    if (stroke < 1 || stroke > strokes(set, glyph)) return {};
    const int first = stroke == 1 ? 1 : breakAt(set, glyph, stroke - 2) + 1;
    return {first, breakAt(set, glyph, stroke - 1)};
}

}  // namespace tracing
