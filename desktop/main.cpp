#include <iostream>
#include <variant>

#include "desktop/demo/demo_application.h"
#include "desktop/monkey/monkey.h"
#include "desktop/options.h"
#include "desktop/profile/profile_session.h"
#include "desktop/program.h"
#include "desktop/start_hook.h"
#include "desktop/stop_signals.h"
#include "engine/core/director.h"
#include "engine/platform/application.h"

namespace {

// The engine demo, or the game through its one entry, SDL_main, as on Android.
int play(const desktop::ProgramOptions& options, int argc, char** argv) {
    if (options.demo) return desktop::runProgram(options, desktop::demo::makeDemoApplication());
    return SDL_main(argc, argv);
}

// Around the game's entry the desktop has its developer's tools: the monkey, the engine demo and
// the frame profile.
int runAsAsked(int argc, char** argv) {
    const desktop::OptionsParse parsed = desktop::parseCommandLine(argc, argv);
    const auto* options = std::get_if<desktop::ProgramOptions>(&parsed);
    // Bad options and --help are the entry's to answer.
    if (!options || options->help) return SDL_main(argc, argv);
    if (options->monkey) return desktop::runMonkey(*options);
    if (!options->profile) return play(*options, argc, argv);
    desktop::ProfileSession profile(engine::Director::getInstance());
    const int status = play(*options, argc, argv);
    std::cout << profile.report();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // SIGINT and SIGTERM end every mode after its frame, the clean way.
    const desktop::StopSignals stopSignals;
    int status = runAsAsked(argc, argv);
    // A report that did not reach its reader (a full disk behind a redirection) is a failed run.
    if (!std::cout.flush()) {
        std::cerr << "quillory: cannot write to standard output\n";
        if (status == desktop::kExitSuccess) status = desktop::kExitFailure;
    }
    return status;
}
