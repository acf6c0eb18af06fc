#pragma once

namespace game {

// The four process-wide variables through which the screens tell each other what is being played.
// They are not stored: every launch starts from the initial values.

// Activity codes held in whichGame.
enum ActivityCode : int {
    kCapitalTracing = 1,
    kSmallTracing = 2,
    kNumberTracing = 3,
    kSequenceNumbers = 4,
    kSequenceLetters = 5,
    kMatchingLetters = 6,
    kMatchingNumbers = 7,
};

extern int whichGame;    // the activity code, 1 to 7
extern int whichNumber;  // the 1-based letter (1 to 26) or number (1 to 20)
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
