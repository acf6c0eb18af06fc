/*
 * Turns stored counts into the texts, colours and day bars of the grown-ups' page. The functions
 * keep no state: each works from its arguments and the constant tables here.
 */
#include "grownups/progress_summary.h"

namespace game {

namespace {

// How often a glyph must have been traced for each shade, and the shade.
struct Shade {
    // The lowest count that gets this shade. The rows must start at 0 and rise, because tileColour
    // keeps the last one that matches.
    std::int64_t from;
    engine::Color4B colour;
};
constexpr std::array<Shade, 4> kShades{{
    {0, {222, 224, 232, 255}},
    {1, {190, 232, 178, 255}},
    {3, {120, 200, 104, 255}},
    {6, {60, 150, 64, 255}},
}};
// From this shade on the text is white.
constexpr std::int64_t kWhiteInkFrom = 6;

}  // namespace

std::array<DayBar, kChartDays> lastFourteenDays(const Progress& progress, Day today) {
    std::array<DayBar, kChartDays> bars{};
    for (int i = 0; i < kChartDays; ++i) {
        // The oldest day is 13 before today: with today 100, i runs from day 87 to day 100.
        const Day day = today - (kChartDays - 1) + i;
        bars[static_cast<std::size_t>(i)] = {day, progress.glyphsOn(day)};
    }
    return bars;
}

std::string totalLine(const Progress& progress, tracing::GlyphSet set) {
    constexpr std::array<const char*, kGlyphSets.size()> kNames{"Capital letters", "Small letters",
                                                                "Numbers"};
    // The set's enum value is the index, so the names must stand in the order of the enum.
    return std::string(kNames[static_cast<std::size_t>(set)]) + ": " +
           std::to_string(progress.glyphsTraced(set)) + " of " + std::to_string(tracing::glyphCount(set));
}

std::string boardLine(const Progress& progress, BoardKind kind) {
    constexpr std::array<const char*, kBoardKinds.size()> kNames{"Matching letters", "Matching numbers",
                                                                 "Train letters", "Train numbers"};
    return std::string(kNames[static_cast<std::size_t>(kind)]) + ": " +
           std::to_string(progress.boardsSolved(kind));
}

engine::Color4B tileColour(std::int64_t completions) {
    // A count of 4 passes the rows from 0, 1 and 3 but not 6, so it ends with the third shade.
    engine::Color4B colour = kShades.front().colour;
    for (const Shade& shade : kShades)
        if (completions >= shade.from) colour = shade.colour;
    return colour;
}

engine::Color4B tileInk(std::int64_t completions) {
    // The limit equals the start of the darkest shade; if one moves, the other must too.
    return completions >= kWhiteInkFrom ? engine::Color4B{255, 255, 255, 255}
                                        : engine::Color4B{38, 44, 86, 255};
}

std::string tileCount(std::int64_t completions) {
    // Three completions give "3×".
    return completions > 0 ? std::to_string(completions) + "\u00D7" : "";
}

}  // namespace game
