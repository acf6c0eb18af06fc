#include "app/game_entry.h"

#include "app/game_application.h"

std::unique_ptr<engine::Application> makeGameApplication() {
    return std::make_unique<GameApplication>();
}
