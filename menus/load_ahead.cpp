/*
 * Recognises a tracing screen by the address of its scene factory and has the texture cache read
 * that set's pictures for the glyph.
 */
#include "menus/load_ahead.h"

#include "engine/core/director.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"
#include "tracing/number_traceing.h"

namespace game {

void loadAheadFor(SceneFactory target, int glyph) {
    const TracingSet* set = nullptr;
    if (target == &AbcdCapital::createScene) set = &kCapitalTracingSet;
    if (target == &AbcdSmall::createScene) set = &kSmallTracingSet;
    if (target == &numberTraceing::createScene) set = &kNumberTracingSet;
    // A target that matches none of the three has nothing read ahead.
    if (!set) return;
    engine::Director::getInstance().getTextureCache().loadAhead(TracingScreen::picturesOf(*set, glyph));
}

}  // namespace game
