#include "desktop/start_hook.h"

#include <SDL.h>

#include <iostream>
#include <variant>

#include "app/game_entry.h"
#include "desktop/options.h"
#include "desktop/platform_defaults.h"
#include "desktop/program.h"
#include "engine/trace/log.h"

namespace {

// Hints for SDL's Android activity, which it reads when the window is made; elsewhere they do
// nothing. The back key comes to the game as a key (every screen answers it) instead of closing the
// activity, and the screen keeps to landscape, as every layout is drawn for it.
void hintAndroidActivity() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
}

}  // namespace

// SDL looks the start hook up by name in the activity's main library, so it stays visible there
// when everything else in the library is hidden.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    const desktop::OptionsParse parsed = desktop::parseCommandLine(argc, argv);
    if (const auto* error = std::get_if<desktop::OptionsError>(&parsed)) {
        engine::logText("quillory: " + error->message);
        return desktop::kExitUsage;
    }
    desktop::ProgramOptions options = std::get<desktop::ProgramOptions>(parsed);
    if (options.help) {
        std::cout << desktop::usageText();
        return desktop::kExitSuccess;
    }
    desktop::applyPlatformDefaults(options);
    hintAndroidActivity();
    const int status = desktop::runProgram(options, [] { return &game::startGameApplication(); });
    game::endGameLaunch();
    return status;
}
