/*
 * Holds the constant tables that turn the one TracingScreen into three games. A screen keeps a
 * reference to its table, not a copy, and reads it while building, during touches and when naming
 * pictures to load ahead. The tables therefore have to outlive every screen.
 */
#include "tracing/tracing_set.h"

#include "app/game_state.h"
#include "menus/abc_level_screen.h"
#include "menus/number_level_screen.h"

namespace game {

const TracingSet kCapitalTracingSet{
    .glyphs = tracing::GlyphSet::capital,
    .activityCode = kCapitalTracing,
    .analyticsName = "AbcdCapital",
    .background = "bg_abcd.png",
    .outlinePattern = "backLetter_2_%d.png",
    .dotPattern = "character_%d_2_%d.png",
    .strokePattern = "line_%d_2_%d.png",
    .strokeSlots = tracing::kMaxLetterStrokes,
    .guideHand = true,
    .backTarget = &AbcLevelScreen::createScene,
};

// Differs from the capital table in glyph set, code, name and the fixed 1 in its picture names:
// dot 5 of glyph 3 is character_3_1_5.png here, character_3_2_5.png there.
const TracingSet kSmallTracingSet{
    .glyphs = tracing::GlyphSet::small,
    .activityCode = kSmallTracing,
    .analyticsName = "AbcdSmall",
    .background = "bg_abcd.png",
    .outlinePattern = "backLetter_1_%d.png",
    .dotPattern = "character_%d_1_%d.png",
    .strokePattern = "line_%d_1_%d.png",
    .strokeSlots = tracing::kMaxLetterStrokes,
    .guideHand = true,
    .backTarget = &AbcLevelScreen::createScene,
};

const TracingSet kNumberTracingSet{
    .glyphs = tracing::GlyphSet::number,
    .activityCode = kNumberTracing,
    .analyticsName = "NumberTraceing",
    .background = "bg_123.png",
    .outlinePattern = "number_%d.png",
    .dotPattern = "number_%d_2_%d.png",
    .strokePattern = "numberLine_%d_2_%d.png",
    .strokeSlots = tracing::kMaxNumberStrokes,
    .guideHand = false,
    .backTarget = &NumberLevelScreen::createScene,
};

}  // namespace game
