#pragma once

#include "app/screen.h"

namespace game {

// What the screen that `target` makes shows first, read ahead on a worker while the child looks
// at the screen whose button opens it, so that the tap's frame finds the pictures ready. The one
// place that knows which screens are worth it: the tracing screens, whose pictures are most of a
// build (the menus and games read few, and stay cached). `glyph` is the whichNumber the target
// will be opened with.
void loadAheadFor(SceneFactory target, int glyph);

}  // namespace game
