#pragma once

#include <string_view>

#include "app/screen.h"
#include "tracing/data/stroke_tables.h"

namespace game {

// Everything that tells the three tracing games apart. The mechanic (TracingScreen) is one; each
// game hands it one of the tables below.
struct TracingSet {
    tracing::GlyphSet glyphs;
    // The activity code the screen stores in whichGame when it is built.
    int activityCode;
    std::string_view analyticsName;
    const char* background;
    // printf-style picture names: the outline takes the glyph index, the dot and stroke pictures
    // the glyph index and then the 1-based dot or stroke number.
    const char* outlinePattern;
    const char* dotPattern;
    const char* strokePattern;
    // Stroke pictures the screen has room for: 4 on the letter screens, 6 on the number screen.
    int strokeSlots;
    // Letters: a guide hand loops along the current stroke, and only the strokes reached so far
    // are shown. Numbers: no hand is seen and every stroke shows from the start.
    bool guideHand;
    SceneFactory backTarget;
};

extern const TracingSet kCapitalTracingSet;
extern const TracingSet kSmallTracingSet;
extern const TracingSet kNumberTracingSet;

}  // namespace game
