#pragma once

#include "app/activities.h"

namespace game {

// The four process-wide variables through which the screens tell each other what is being played.
// They are not stored: every launch starts from the initial values.

extern int whichGame;    // the activity code (app/activities.h), 1 to kActivityCount
extern int whichNumber;  // the 1-based glyph of the traced set, 1 to tracing::glyphCount
extern bool isSound;     // effects volume 1.0 when on, 0.0 when off
extern bool isMusic;     // background-music volume 0.1 when on, 0.0 when off

// Puts the four variables back to their launch values.
void resetGameState();

// The volumes that the two switches stand for.
constexpr float musicVolumeFor(bool musicOn) {
    return musicOn ? 0.1f : 0.0f;
}
constexpr float effectsVolumeFor(bool soundOn) {
    return soundOn ? 1.0f : 0.0f;
}

}  // namespace game
