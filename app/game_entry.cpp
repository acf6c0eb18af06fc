#include "app/game_entry.h"

#include "app/game_application.h"
#include "app/game_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/files/resource_files.h"
#include "engine/trace/log.h"

namespace game {

namespace {

constexpr const char* kStartTag = "main";

}  // namespace

engine::Application& startGameApplication() {
    static std::unique_ptr<GameApplication> slot;
    if (slot) {
        engine::logDebug(kStartTag, "Quillory starts again with the GameApplication this process made");
    } else {
        engine::logDebug(kStartTag, "Quillory starts: a new GameApplication");
        slot = std::make_unique<GameApplication>();
    }
    return *slot;
}

void endGameLaunch() {
    engine::endAudio();
    engine::resourceFiles().clearSearchPath();
    resetGameState();
}

std::unique_ptr<engine::Application> makeGameApplication() {
    return std::make_unique<GameApplication>();
}

}  // namespace game
