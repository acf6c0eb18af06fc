#include "engine/audio/mixer_library.h"

#include <optional>

namespace engine {

namespace {

std::optional<MixerCalls> loadMixer([[maybe_unused]] std::string& problem) {
    MixerCalls calls;
#ifdef QUILLORY_MIXER_LIBRARY
    LibraryCalls library(QUILLORY_MIXER_LIBRARY);
    QUILLORY_MIXER_CALLS(QUILLORY_CALL_FOUND)
    if (!library.complete()) {
        problem = library.problem();
        return std::nullopt;
    }
#else
    QUILLORY_MIXER_CALLS(QUILLORY_CALL_LINKED)
#endif
    return calls;
}

}  // namespace

const MixerCalls* mixerCalls(std::string* problem) {
    static std::string why;
    static const std::optional<MixerCalls> calls = loadMixer(why);
    if (!calls && problem) *problem = why;
    return calls ? &*calls : nullptr;
}

}  // namespace engine
