#include "engine/audio/mixer_library.h"

#include <optional>

namespace engine {

namespace {

std::optional<MixerCalls> loadMixer([[maybe_unused]] std::string& problem) {
    MixerCalls calls;
    QUILLORY_FILL_CALLS(QUILLORY_MIXER_CALLS, "libSDL2_mixer-2.0.so.0")
    return calls;
}

}  // namespace

const MixerCalls* mixerCalls(std::string* problem) {
    return callsMadeOnce(&loadMixer, problem);
}

}  // namespace engine
