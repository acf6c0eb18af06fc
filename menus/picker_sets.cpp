/*
 * Supplies the constant sets that configure PickerScreen. Its buildLayout calls glyphsFor once
 * with whichGame and keeps the result, so tile pictures and tracing scene come from the same
 * choice.
 */
#include "menus/picker_sets.h"

#include "app/game_state.h"
#include "menus/abc_level_screen.h"
#include "menus/number_level_screen.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"
#include "tracing/number_traceing.h"

namespace game {

namespace {

// Capital letters only right after capital tracing; any other activity gives small letters.
PickerGlyphs lettersFor(int activityCode) {
    if (activityCode == kCapitalTracing) return {"capital_%d.png", &AbcdCapital::createScene};
    return {"small_%d.png", &AbcdSmall::createScene};
}

// The code goes unused, but glyphsFor requires the parameter.
PickerGlyphs numbersFor(int) {
    return {"machNumber_%d.png", &numberTraceing::createScene};
}

}  // namespace

// 26 items make (26 + 7) / 8 = 4 pages, the last with 2 tiles.
const PickerSet kLetterPickerSet{
    .analyticsName = "AbcSelection",
    .itemCount = 26,
    .tileScaleFactor = 1.0,
    .glyphsFor = &lettersFor,
    .menu = &AbcLevelScreen::createScene,
};

const PickerSet kNumberPickerSet{
    .analyticsName = "NumberSelection",
    .itemCount = 20,
    .tileScaleFactor = 0.8,
    .glyphsFor = &numbersFor,
    .menu = &NumberLevelScreen::createScene,
};

}  // namespace game
