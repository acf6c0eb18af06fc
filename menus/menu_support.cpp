/*
 * Replaces the menus' looping track unconditionally, so asking for the current track restarts it.
 */
#include "menus/menu_support.h"

#include "engine/audio/audio_engine.h"

namespace game {

void switchMusicTo(const char* track) {
    engine::AudioEngine& audio = engine::audioEngine();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(track, true);
}

}  // namespace game
