#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tracing/data/stroke_tables.h"

namespace game {

// What the child has done, as the grown-ups' page shows it: for each of the 72 glyphs how often it
// was traced to the end, when first and last, and how often a finger went down and lifted without
// taking a dot on the way; for each kind of board how many were solved; and how many glyphs were
// completed on each day.

// A day of the device's calendar, as days since 1970-01-01.
using Day = std::int64_t;
// The day of the device's calendar (its time zone) that a moment falls on.
Day localDayOf(std::int64_t unixSeconds);

enum class BoardKind { matchingLetters, matchingNumbers, sequenceLetters, sequenceNumbers };
inline constexpr std::array<BoardKind, 4> kBoardKinds{BoardKind::matchingLetters, BoardKind::matchingNumbers,
                                                      BoardKind::sequenceLetters, BoardKind::sequenceNumbers};
// The board game of an activity code, if it is one.
std::optional<BoardKind> boardKindOf(int activityCode);

inline constexpr std::array<tracing::GlyphSet, 3> kGlyphSets{
    tracing::GlyphSet::capital, tracing::GlyphSet::small, tracing::GlyphSet::number};
using tracing::kGlyphTotal;

struct GlyphProgress {
    std::int64_t completions = 0;
    // Unix seconds of the first and the last completion; 0 while there is none.
    std::int64_t firstTime = 0;
    std::int64_t lastTime = 0;
    std::int64_t unsteadyLifts = 0;
};

// One completion as it is stored: a row named by `item` counts it.
struct ProgressEvent {
    std::string item;
    std::int64_t time = 0;
    std::int64_t unsteadyLifts = 0;
};

class Progress {
  public:
    const GlyphProgress& glyph(tracing::GlyphSet set, int glyph) const;
    std::int64_t boardsSolved(BoardKind kind) const;
    // Glyphs completed on the day; 0 for a day without any.
    std::int64_t glyphsOn(Day day) const;
    // How many glyphs of the set were completed at least once.
    int glyphsTraced(tracing::GlyphSet set) const;
    bool isEmpty() const;

    // Counts the event (whatever row it names); false when its item names no row of progress.
    bool apply(const ProgressEvent& event);
    // Takes a stored row; false when its item names no row of progress.
    bool load(const std::string& item, const GlyphProgress& row);

  private:
    std::array<GlyphProgress, kGlyphTotal> glyphs{};
    std::array<std::int64_t, kBoardKinds.size()> boards{};
    std::map<Day, std::int64_t> days;
};

// The stored names of the rows: "capital A", "small a", "number 12", "matching letters",
// "day 2026-12-25".
std::string glyphItem(tracing::GlyphSet set, int glyph);
std::string boardItem(BoardKind kind);
std::string dayItem(Day day);

}  // namespace game
