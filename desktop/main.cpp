#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/game_entry.h"
#include "desktop/demo/demo_application.h"
#include "desktop/monkey/monkey.h"
#include "desktop/options.h"
#include "desktop/profile/profile_session.h"
#include "desktop/program.h"
#include "desktop/stop_signals.h"
#include "engine/core/director.h"
#include "engine/platform/application.h"

namespace {

// The application the program runs: the game, or with --demo the engine demo.
std::unique_ptr<engine::Application> makeApplication(const desktop::ProgramOptions& options) {
    return options.demo ? desktop::demo::makeDemoApplication() : makeGameApplication();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const desktop::OptionsParse parsed = desktop::parseOptions(arguments);
    if (const auto* error = std::get_if<desktop::OptionsError>(&parsed)) {
        std::cerr << "quillory: " << error->message << "\n";
        return desktop::kExitUsage;
    }
    const auto& options = std::get<desktop::ProgramOptions>(parsed);
    const desktop::StopSignals stopSignals;
    int status = desktop::kExitSuccess;
    if (options.help) {
        std::cout << desktop::usageText();
    } else if (options.monkey) {
        status = desktop::runMonkey(options);
    } else {
        std::optional<desktop::ProfileSession> profile;
        if (options.profile) profile.emplace(engine::Director::getInstance());
        status = desktop::runProgram(options, makeApplication(options));
        if (profile) std::cout << profile->report();
    }
    // A report that did not reach its reader (a full disk behind a redirection) is a failed run.
    if (!std::cout.flush()) {
        std::cerr << "quillory: cannot write to standard output\n";
        if (status == desktop::kExitSuccess) status = desktop::kExitFailure;
    }
    return status;
}
