#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "tracing/data/design_point.h"
#include "tracing/data/stroke_tables.h"

// What the tracing screens are built against, written out once more by hand so the tests catch a
// slip in the library's own tables: the dot breaks of each glyph and, for letters, the number of
// guide points of each stroke.
namespace glyph_test {

struct GlyphRow {
    std::string name;
    std::vector<int> breaks;
    std::vector<int> points;  // letters only
};

inline const std::vector<GlyphRow> kCapitals = {
    {"A", {10, 20, 24}, {2, 2, 2}},
    {"B", {7, 15, 21}, {2, 28, 27}},
    {"C", {11}, {76}},
    {"D", {6, 15}, {2, 36}},
    {"E", {7, 12, 17, 22}, {2, 2, 2, 2}},
    {"F", {7, 11, 15}, {2, 2, 2}},
    {"G", {11, 15, 16}, {32, 2, 2}},
    {"H", {7, 14, 18}, {2, 2, 2}},
    {"I", {4, 8, 12}, {2, 2, 2}},
    {"J", {10}, {30}},
    {"K", {8, 14, 19}, {2, 2, 2}},
    {"L", {8, 12}, {2, 2}},
    {"M", {7, 13, 19, 26}, {2, 2, 2, 2}},
    {"N", {7, 14, 20}, {2, 2, 2}},
    {"O", {10}, {44}},
    {"P", {6, 13}, {2, 24}},
    {"Q", {12, 17}, {32, 8}},
    {"R", {7, 15, 19}, {2, 25, 11}},
    {"S", {12}, {48}},
    {"T", {6, 12}, {2, 2}},
    {"U", {14}, {29}},
    {"V", {7, 14}, {2, 2}},
    {"W", {7, 13, 20, 25}, {2, 2, 2, 2}},
    {"X", {7, 13}, {2, 2}},
    {"Y", {5, 10, 13}, {2, 2, 2}},
    {"Z", {5, 12, 17}, {2, 2, 2}},
};

inline const std::vector<GlyphRow> kSmalls = {
    {"a", {8, 16}, {33, 28}},
    {"b", {8, 18}, {2, 22}},
    {"c", {11}, {43}},
    {"d", {11, 19}, {23, 2}},
    {"e", {4, 17}, {2, 33}},
    {"f", {7, 9}, {22, 2}},
    {"g", {7, 15}, {29, 21}},
    {"h", {7, 13}, {2, 17}},
    {"i", {4, 5}, {2, 1}},
    {"j", {5, 6}, {20, 1}},
    {"k", {7, 11, 15}, {2, 2, 2}},
    {"l", {6}, {2}},
    {"m", {5, 11, 17}, {2, 21, 18}},
    {"n", {5, 11}, {2, 25}},
    {"o", {8}, {40}},
    {"p", {6, 13}, {2, 22}},
    {"q", {7, 13}, {30, 2}},
    {"r", {6, 9}, {2, 13}},
    {"s", {9}, {63}},
    {"t", {7, 10}, {19, 2}},
    {"u", {6, 11}, {23, 2}},
    {"v", {6, 11}, {2, 2}},
    {"w", {6, 11, 16, 21}, {2, 2, 2, 2}},
    {"x", {6, 12}, {2, 2}},
    {"y", {5, 11, 13}, {2, 2, 12}},
    {"z", {5, 11, 15}, {2, 2, 2}},
};

inline const std::vector<GlyphRow> kNumbers = {
    {"1", {4, 9}, {}},
    {"2", {10, 15}, {}},
    {"3", {8, 15}, {}},
    {"4", {5, 9, 14}, {}},
    {"5", {4, 7, 15}, {}},
    {"6", {7, 14}, {}},
    {"7", {4, 9}, {}},
    {"8", {4, 8, 12, 16}, {}},
    {"9", {8, 14}, {}},
    {"10", {4, 9, 15, 21}, {}},
    {"11", {4, 9, 13, 18}, {}},
    {"12", {4, 9, 19, 24}, {}},
    {"13", {4, 9, 17, 24}, {}},
    {"14", {4, 9, 14, 18, 23}, {}},
    {"15", {4, 9, 13, 16, 24}, {}},
    {"16", {4, 9, 16, 23}, {}},
    {"17", {4, 9, 13, 18}, {}},
    {"18", {4, 9, 13, 17, 22, 25}, {}},
    {"19", {4, 9, 17, 23}, {}},
    {"20", {10, 15, 21, 27}, {}},
};

inline const std::vector<GlyphRow>& rowsOf(tracing::GlyphSet set) {
    switch (set) {
        case tracing::GlyphSet::capital:
            return kCapitals;
        case tracing::GlyphSet::small:
            return kSmalls;
        case tracing::GlyphSet::number:
            return kNumbers;
    }
    return kCapitals;
}

inline constexpr tracing::GlyphSet kAllSets[] = {tracing::GlyphSet::capital, tracing::GlyphSet::small,
                                                 tracing::GlyphSet::number};

inline const char* setName(tracing::GlyphSet set) {
    switch (set) {
        case tracing::GlyphSet::capital:
            return "capital";
        case tracing::GlyphSet::small:
            return "small";
        case tracing::GlyphSet::number:
            return "number";
    }
    return "?";
}

inline double distance(tracing::DesignPoint a, tracing::DesignPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

inline double pathLength(std::span<const tracing::DesignPoint> line) {
    double length = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i) length += distance(line[i - 1], line[i]);
    return length;
}

// The point at arc length s of a line of at least one point, walking from its first point.
inline tracing::DesignPoint pointAt(std::span<const tracing::DesignPoint> line, double s) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double segment = distance(line[i - 1], line[i]);
        if (s <= segment && segment > 0) {
            const double t = s / segment;
            return {static_cast<float>(line[i - 1].x + t * (line[i].x - line[i - 1].x)),
                    static_cast<float>(line[i - 1].y + t * (line[i].y - line[i - 1].y))};
        }
        s -= segment;
    }
    return line.back();
}

}  // namespace glyph_test
