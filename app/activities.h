#pragma once

#include <span>

#include "app/progress.h"
#include "app/screen.h"
#include "tracing/data/stroke_tables.h"

namespace game {

// Activity codes held in whichGame; a new activity takes the next number and one row of the
// activity table (wiring/screen_table.cpp).
enum ActivityCode : int {
    kCapitalTracing = 1,
    kSmallTracing = 2,
    kNumberTracing = 3,
    kSequenceNumbers = 4,
    kSequenceLetters = 5,
    kMatchingLetters = 6,
    kMatchingNumbers = 7,
};
// Codes run from 1 to this.
inline constexpr int kActivityCount = kMatchingNumbers;

// A tracing game traces its glyph set, stores its own code and ends on the word board with a
// retry button and the picker; a board game (matching, sequence) is told its code by the menu
// tile and ends on the plain board.
enum class ActivityKind { tracing, board };

// The activity menu that holds its tile: the ABC menu or the 123 menu.
enum class ActivityMenu { letters, numbers };

// How its tile leaves the menu: through the 1 s fade, or at once (number tracing).
enum class MenuEntry { fade, cut };

// Its tile on its activity menu.
struct ActivityTile {
    const char* picture;
    double x, y;  // design point
    MenuEntry entry;
    int order;  // place among the menu's tiles, in layout and test order, from 1
};

// One activity: everything the menus, the level complete screen, the settings panel and the
// monkey need to know of it.
struct Activity {
    ActivityCode code;
    ActivityKind kind;
    tracing::GlyphSet glyphs;  // the traced set; for a board, what it shows (capital letters or numbers)
    SceneFactory screen;       // the game's own screen: its tile, next and retry open it
    ActivityMenu menu;         // the back key, the settings panel's level button, and the level
                               // complete screen's home (tracing) or level (boards) button lead here
    SceneFactory picker;       // the level complete screen's level button after tracing; null for boards
    ActivityTile tile;
    // How much more often than the other moves the monkey plays the game while it runs.
    double monkeyPlayWeight;
    // Where a solved board counts in the child's progress; none for tracing (glyphs count there).
    std::optional<BoardKind> progressBoard;
};

// The rows, entry code - 1.
std::span<const Activity> activities();

// The row of an activity code; null outside 1 .. kActivityCount.
const Activity* findActivity(int code);

// The tracing activity of a glyph set.
const Activity& tracingActivityOf(tracing::GlyphSet glyphs);

// The scene of an activity menu.
SceneFactory menuScene(ActivityMenu menu);

}  // namespace game
