#include "menus/picker_sets.h"

#include "app/game_state.h"
#include "menus/abc_level_screen.h"
#include "menus/number_level_screen.h"

namespace game {

namespace {

// Capital letters only right after capital tracing; any other activity gives small letters.
PickerGlyphs lettersFor(int activityCode) {
    if (activityCode == kCapitalTracing)
        return {"capital_%d.png", tracingActivityOf(tracing::GlyphSet::capital).screen};
    return {"small_%d.png", tracingActivityOf(tracing::GlyphSet::small).screen};
}

PickerGlyphs numbersFor(int) {
    return {"machNumber_%d.png", tracingActivityOf(tracing::GlyphSet::number).screen};
}

}  // namespace

const PickerSet kLetterPickerSet{
    .analyticsName = "AbcSelection",
    .itemCount = tracing::kLetterCount,
    .tileScaleFactor = 1.0,
    .glyphsFor = &lettersFor,
    .menu = &AbcLevelScreen::createScene,
};

const PickerSet kNumberPickerSet{
    .analyticsName = "NumberSelection",
    .itemCount = tracing::kNumberCount,
    .tileScaleFactor = 0.8,
    .glyphsFor = &numbersFor,
    .menu = &NumberLevelScreen::createScene,
};

}  // namespace game
