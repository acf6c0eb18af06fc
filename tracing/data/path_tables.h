#pragma once

#include <array>
#include <span>

#include "tracing/data/design_point.h"
#include "tracing/data/stroke_tables.h"

// The stored point tables behind guide_paths.h and number_strokes.h. The tables are written by the
// design program in design/ (letter_paths.cpp, number_paths.cpp); row 0 is empty, as in the stroke
// tables.
namespace tracing::tables {

using LetterStrokes = std::array<std::span<const DesignPoint>, kMaxLetterStrokes>;
using NumberStrokes = std::array<std::span<const DesignPoint>, kMaxNumberStrokes>;

extern const std::array<LetterStrokes, 27> capitalGuidePaths;
extern const std::array<LetterStrokes, 27> smallGuidePaths;
extern const std::array<NumberStrokes, 21> numberStrokes;

}  // namespace tracing::tables
