#include "engine/audio/mixer_library.h"

#include <SDL.h>

#include <optional>

namespace engine {

namespace {

#ifdef QUILLORY_MIXER_LIBRARY

std::optional<MixerCalls> loadMixer(std::string& problem) {
    void* library = SDL_LoadObject(QUILLORY_MIXER_LIBRARY);
    if (!library) {
        problem = SDL_GetError();
        return std::nullopt;
    }
    MixerCalls calls;
    // NOLINTBEGIN(bugprone-macro-parentheses): the name is pasted, not evaluated
#define QUILLORY_MIXER_LOAD(name)                                                                 \
    calls.name = reinterpret_cast<decltype(calls.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    if (!calls.name) {                                                                            \
        problem = std::string(QUILLORY_MIXER_LIBRARY) + " has no Mix_" #name;                     \
        return std::nullopt;                                                                      \
    }
    QUILLORY_MIXER_CALLS(QUILLORY_MIXER_LOAD)
#undef QUILLORY_MIXER_LOAD
    // NOLINTEND(bugprone-macro-parentheses)
    return calls;
}

#else

std::optional<MixerCalls> loadMixer(std::string& /*problem*/) {
    MixerCalls calls;
#define QUILLORY_MIXER_LINKED(name) calls.name = &Mix_##name;
    QUILLORY_MIXER_CALLS(QUILLORY_MIXER_LINKED)
#undef QUILLORY_MIXER_LINKED
    return calls;
}

#endif

}  // namespace

const MixerCalls* mixerCalls(std::string* problem) {
    static std::string why;
    static const std::optional<MixerCalls> calls = loadMixer(why);
    if (!calls && problem) *problem = why;
    return calls ? &*calls : nullptr;
}

}  // namespace engine
