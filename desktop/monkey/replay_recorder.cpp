#include "desktop/monkey/replay_recorder.h"

#include <system_error>

#include "desktop/monkey/script_writer.h"
#include "engine/trace/log.h"

namespace desktop {

ReplayRecorder::ReplayRecorder(std::filesystem::path scriptFile) : script(std::move(scriptFile)) {}

ReplayRecorder::~ReplayRecorder() = default;

std::filesystem::path ReplayRecorder::storeFile() const {
    std::filesystem::path store = script;
    store += ".store";
    return store;
}

void ReplayRecorder::beginLaunch(const LaunchSetup& setup, const std::filesystem::path& store) {
    std::error_code error;
    std::filesystem::remove(storeFile(), error);
    if (!setup.freshStore) std::filesystem::copy_file(store, storeFile(), error);
    file.reset(std::fopen(script.c_str(), "w"));
    if (!file) {
        engine::log("monkey: cannot write the replay script %s", script.c_str());
        return;
    }
    const std::string storeOption =
        setup.freshStore ? "--store NEW-FILE" : "--store COPY-OF-" + storeFile().filename().string();
    write("# A launch of the game as the monkey played it (launch " + std::to_string(setup.launch) +
          " of its run).");
    write("# Play it again with:");
    write("#   quillory --headless --size " + std::to_string(setup.width) + "x" +
          std::to_string(setup.height) + " --seed " + std::to_string(setup.seed) + " --res " +
          setup.resources.string() + " " + storeOption + " --script " + script.filename().string());
    write(setup.freshStore ? "# on a store file that does not exist yet."
                           : "# on a copy of " + storeFile().filename().string() +
                                 ", the store as the launch found it (the game writes to it).");
    write("# With --monkey 0 in front of --script the monkey's checks run after every line.");
}

void ReplayRecorder::comment(const std::string& text) {
    write("# " + text);
}

void ReplayRecorder::record(const ScriptAction& action) {
    write(scriptLine(action));
}

void ReplayRecorder::fail(const std::string& reason) {
    write("# broken here: " + reason);
    file.reset();
}

void ReplayRecorder::discard() {
    file.reset();
    std::error_code error;
    std::filesystem::remove(script, error);
    std::filesystem::remove(storeFile(), error);
}

void ReplayRecorder::write(const std::string& line) {
    if (!file) return;
    std::fputs(line.c_str(), file.get());
    std::fputc('\n', file.get());
    // Whole lines reach the file at once: a crash or a kill leaves a script that reads.
    std::fflush(file.get());
}

}  // namespace desktop
