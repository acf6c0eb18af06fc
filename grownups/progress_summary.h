#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/progress.h"
#include "engine/core/color.h"

namespace game {

// What the grown-ups' page says about the progress, apart from how it is drawn.

inline constexpr int kChartDays = 14;

struct DayBar {
    Day day = 0;
    std::int64_t glyphs = 0;
};

// The glyphs completed on each of the last 14 days, the oldest first and today last.
std::array<DayBar, kChartDays> lastFourteenDays(const Progress& progress, Day today);

// "Capital letters: 18 of 26"
std::string totalLine(const Progress& progress, tracing::GlyphSet set);
// "Matching letters: 4"
std::string boardLine(const Progress& progress, BoardKind kind);

// A tile's colour by how often its glyph was traced: grey for never, then greener the more.
engine::Color4B tileColour(std::int64_t completions);
// The colour of a tile's text, which reads on the tile's colour.
engine::Color4B tileInk(std::int64_t completions);
// The count under a tile's glyph: empty for never.
std::string tileCount(std::int64_t completions);

}  // namespace game
