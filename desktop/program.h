#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/options.h"
#include "desktop/script.h"

namespace engine {
class Application;
}

namespace desktop {

// Exit statuses of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the engine, the application or a command failed
inline constexpr int kExitUsage = 2;    // bad options or a bad script

// Runs the application as the options say (a window, a script, or a short headless run) and
// returns the exit status. Sets up the trace, store, resources and random seed first, and tears
// the engine down at the end, so that it can be called more than once in one process.
int runProgram(const ProgramOptions& options, std::unique_ptr<engine::Application> application);
// The same with an application that someone else owns, asked for once the run's trace is open (so
// that what its making logs is in the trace); null fails the run.
int runProgram(const ProgramOptions& options, const std::function<engine::Application*()>& application);

// The script in the file, or nothing (with a log line) when it cannot be read or has an error.
std::optional<Script> loadScript(const std::filesystem::path& file);

// The resource pack beside this program (a build tree or an installed one; resource_location.h).
std::filesystem::path defaultResourceDirectory();

// The text of --help: usage, options and script commands.
std::string usageText();

}  // namespace desktop
