#pragma once

#include <cstdint>
#include <string>

namespace tracing {

// The three sets of traced glyphs. The glyph index into a set is 1-based.
enum class GlyphSet { capital, small, number };

// Glyphs in each set: the capital and the small letters, and the numbers 1 to 20.
inline constexpr int kLetterCount = 26;
inline constexpr int kNumberCount = 20;

// Stroke tables of each set, indexed by glyph index; row 0 is all zeros and never used.
// Count table: the number of strokes of the glyph. Break table, stored row after row with
// breakRowWidth(set) entries a row: entry k of glyph g is the number of the last dot of stroke
// k + 1; the entries rise strictly and are 0 from k = strokes on.
extern const std::int32_t subLine1[kLetterCount + 1];         // capital letters, stroke counts
extern const std::int32_t lineBrek1[(kLetterCount + 1) * 4];  // capital letters, breaks, 4 a row
extern const std::int32_t subLine[kLetterCount + 1];          // small letters, stroke counts
extern const std::int32_t lineBrek[(kLetterCount + 1) * 4];   // small letters, breaks, 4 a row
extern const std::int32_t subLine2[kNumberCount + 1];         // numbers, stroke counts
extern const std::int32_t lineBrek2[(kNumberCount + 1) * 6];  // numbers, breaks, 6 a row

inline constexpr int kMaxLetterStrokes = 4;
inline constexpr int kMaxNumberStrokes = 6;

// Number of glyphs in the set: 26, 26 and 20.
int glyphCount(GlyphSet set);

// All glyphs of the three sets: 72.
inline constexpr int kGlyphTotal = 2 * kLetterCount + kNumberCount;

// The glyph as it is written: "A", "q", "12".
std::string glyphText(GlyphSet set, int glyph);

// Entries per row of the set's break table: 4 for letters, 6 for numbers.
int breakRowWidth(GlyphSet set);

// The helpers below read the tables on every call. A glyph index outside 1 .. glyphCount(set)
// (the number screen can be opened with an index above 20) has no strokes and no dots: they give
// 0 rather than reading past a table.

// Number of strokes of glyph g.
int strokes(GlyphSet set, int glyph);

// Number of the last dot of stroke k + 1 (k is 0-based), 0 for k outside 0 .. row width - 1.
int breakAt(GlyphSet set, int glyph, int k);

// Number of dots of glyph g (the last dot of its last stroke).
int dotCount(GlyphSet set, int glyph);

// The 1-based stroke that dot n (1-based) belongs to, 0 when glyph g has no such dot.
int strokeOfDot(GlyphSet set, int glyph, int dot);

// First and last dot numbers of stroke s (1-based), as a pair {first, last}; {0, 0} when glyph g
// has no such stroke.
struct DotRange {
    int first = 0;
    int last = 0;
};
DotRange dotsOfStroke(GlyphSet set, int glyph, int stroke);

}  // namespace tracing
