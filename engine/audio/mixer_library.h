#pragma once

#include <SDL_mixer.h>

#include <string>

#include "engine/platform/library_calls.h"

namespace engine {

// The SDL2_mixer calls the audio engine makes, one list for the table and for its loading.
// clang-format off
#define QUILLORY_MIXER_CALLS(CALL)                                                               \
    CALL(Mix_, Init) CALL(Mix_, Quit) CALL(Mix_, OpenAudio) CALL(Mix_, CloseAudio)               \
    CALL(Mix_, QuerySpec) CALL(Mix_, AllocateChannels) CALL(Mix_, LoadMUS)                       \
    CALL(Mix_, LoadMUS_RW) CALL(Mix_, FreeMusic) CALL(Mix_, MusicDuration) CALL(Mix_, PlayMusic) \
    CALL(Mix_, HaltMusic) CALL(Mix_, PlayingMusic) CALL(Mix_, VolumeMusic) CALL(Mix_, LoadWAV)   \
    CALL(Mix_, FreeChunk) CALL(Mix_, PlayChannel) CALL(Mix_, HaltChannel) CALL(Mix_, Playing)    \
    CALL(Mix_, GroupAvailable) CALL(Mix_, Volume) CALL(Mix_, SetPanning)
// clang-format on

// SDL2_mixer, reached through a table of its calls. On the desktop the library is loaded when the
// sound device is first opened instead of with the program: the system's mixer brings a dozen
// decoders and a synthesizer with their own libraries, whose loading and set-up came before a
// window's first frame. Elsewhere (Android builds its lean mixer and loads it with the activity)
// the table holds the linked calls.
struct MixerCalls {
    QUILLORY_MIXER_CALLS(QUILLORY_CALL_MEMBER)
};

// The mixer's calls, its library loaded at the first call (from any thread; once a process, and
// kept). Null when it cannot be loaded; `problem` then says why.
const MixerCalls* mixerCalls(std::string* problem = nullptr);

}  // namespace engine
