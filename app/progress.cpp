#include "app/progress.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <unordered_map>
#include <variant>

#include "app/activities.h"
#include "app/game_state.h"

namespace game {

namespace {

using tracing::GlyphSet;

constexpr std::array<const char*, kBoardKinds.size()> kBoardItems{"matching letters", "matching numbers",
                                                                  "sequence letters", "sequence numbers"};

int firstIndexOf(GlyphSet set) {
    int index = 0;
    for (const GlyphSet before : kGlyphSets) {
        if (before == set) break;
        index += tracing::glyphCount(before);
    }
    return index;
}

bool isGlyph(GlyphSet set, int glyph) {
    return glyph >= 1 && glyph <= tracing::glyphCount(set);
}

std::size_t indexOf(GlyphSet set, int glyph) {
    return static_cast<std::size_t>(firstIndexOf(set) + glyph - 1);
}

// A stored row's item: a glyph (its index among the 72), a kind of board, or a day.
using Slot = std::variant<std::size_t, BoardKind, Day>;

const std::unordered_map<std::string, Slot>& namedSlots() {
    static const std::unordered_map<std::string, Slot> slots = [] {
        std::unordered_map<std::string, Slot> table;
        for (const GlyphSet set : kGlyphSets)
            for (int glyph = 1; glyph <= tracing::glyphCount(set); ++glyph)
                table.emplace(glyphItem(set, glyph), indexOf(set, glyph));
        for (const BoardKind kind : kBoardKinds) table.emplace(boardItem(kind), kind);
        return table;
    }();
    return slots;
}

std::optional<Day> parseDayItem(const std::string& item) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char end = 0;
    if (std::sscanf(item.c_str(), "day %d-%u-%u%c", &year, &month, &day, &end) != 3) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

std::optional<Slot> slotOf(const std::string& item) {
    if (const auto found = namedSlots().find(item); found != namedSlots().end()) return found->second;
    if (const std::optional<Day> day = parseDayItem(item)) return Slot{*day};
    return std::nullopt;
}

}  // namespace

Day localDayOf(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return unixSeconds / 86400;
    const std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                           std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                           std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

std::optional<BoardKind> boardKindOf(int activityCode) {
    const Activity* activity = findActivity(activityCode);
    return activity ? activity->progressBoard : std::nullopt;
}

std::string glyphItem(GlyphSet set, int glyph) {
    constexpr std::array<const char*, kGlyphSets.size()> kSetNames{"capital ", "small ", "number "};
    return kSetNames[static_cast<std::size_t>(set)] + tracing::glyphText(set, glyph);
}

std::string boardItem(BoardKind kind) {
    return kBoardItems[static_cast<std::size_t>(kind)];
}

std::string dayItem(Day day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[32];
    std::snprintf(text, sizeof text, "day %04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

const GlyphProgress& Progress::glyph(GlyphSet set, int glyph) const {
    static const GlyphProgress kNone;
    return isGlyph(set, glyph) ? glyphs[indexOf(set, glyph)] : kNone;
}

std::int64_t Progress::boardsSolved(BoardKind kind) const {
    return boards[static_cast<std::size_t>(kind)];
}

std::int64_t Progress::glyphsOn(Day day) const {
    const auto found = days.find(day);
    return found == days.end() ? 0 : found->second;
}

int Progress::glyphsTraced(GlyphSet set) const {
    int traced = 0;
    for (int g = 1; g <= tracing::glyphCount(set); ++g) traced += glyph(set, g).completions > 0 ? 1 : 0;
    return traced;
}

bool Progress::isEmpty() const {
    return std::ranges::all_of(glyphs, [](const GlyphProgress& g) { return g.completions == 0; }) &&
           std::ranges::all_of(boards, [](std::int64_t solved) { return solved == 0; }) && days.empty();
}

bool Progress::apply(const ProgressEvent& event) {
    return load(event.item, {1, event.time, event.time, event.unsteadyLifts});
}

// Counts add up and the times widen, the way the stored row takes a completion.
bool Progress::load(const std::string& item, const GlyphProgress& row) {
    const std::optional<Slot> slot = slotOf(item);
    if (!slot) return false;
    if (const auto* index = std::get_if<std::size_t>(&*slot)) {
        GlyphProgress& glyph = glyphs[*index];
        glyph.firstTime = glyph.completions == 0 ? row.firstTime : std::min(glyph.firstTime, row.firstTime);
        glyph.lastTime = glyph.completions == 0 ? row.lastTime : std::max(glyph.lastTime, row.lastTime);
        glyph.completions += row.completions;
        glyph.unsteadyLifts += row.unsteadyLifts;
    } else if (const auto* kind = std::get_if<BoardKind>(&*slot)) {
        boards[static_cast<std::size_t>(*kind)] += row.completions;
    } else {
        days[std::get<Day>(*slot)] += row.completions;
    }
    return true;
}

}  // namespace game
