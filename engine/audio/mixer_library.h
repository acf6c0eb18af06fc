#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL2_mixer calls the audio engine makes, one list for the table and for its loading.
// clang-format off
#define QUILLORY_MIXER_CALLS(CALL)                                                                     \
    CALL(Init) CALL(Quit) CALL(OpenAudio) CALL(CloseAudio) CALL(QuerySpec) CALL(AllocateChannels)      \
    CALL(LoadMUS) CALL(LoadMUS_RW) CALL(FreeMusic) CALL(MusicDuration) CALL(PlayMusic) CALL(HaltMusic) \
    CALL(PlayingMusic) CALL(VolumeMusic) CALL(LoadWAV) CALL(FreeChunk) CALL(PlayChannel)               \
    CALL(HaltChannel) CALL(Playing) CALL(GroupAvailable) CALL(Volume) CALL(SetPanning)
// clang-format on

// SDL2_mixer, reached through a table of its calls. On the desktop the library is loaded when the
// sound device is first opened instead of with the program: the system's mixer brings a dozen
// decoders and a synthesizer with their own libraries, whose loading and set-up came before a
// window's first frame. Elsewhere (Android builds its lean mixer and loads it with the activity)
// the table holds the linked calls.
struct MixerCalls {
#define QUILLORY_MIXER_MEMBER(name) \
    decltype(&Mix_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    QUILLORY_MIXER_CALLS(QUILLORY_MIXER_MEMBER)
#undef QUILLORY_MIXER_MEMBER
};

// The mixer's calls, its library loaded at the first call (from any thread; once a process, and
// kept). Null when it cannot be loaded; `problem` then says why.
const MixerCalls* mixerCalls(std::string* problem = nullptr);

}  // namespace engine
