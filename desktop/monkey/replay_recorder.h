#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/script.h"

namespace desktop {

// How the launch being played was started, so that a replay can start it the same way.
struct LaunchSetup {
    int launch = 1;          // 1 for the first launch of the run, then one more at each restart
    std::uint32_t seed = 0;  // the game's random seed for this launch
    int width = 0;
    int height = 0;
    std::filesystem::path resources;
    bool freshStore = true;  // no store file existed when the launch began
};

// Keeps the moves of the current launch as a script on disk, written line by line as they are
// played, so that whatever ends the run (a broken rule, a crash, a kill) leaves a script that
// plays the launch again from its start. Next to it, the store as the launch found it.
class ReplayRecorder {
  public:
    // The script goes to `script`, the store's copy to the same name with ".store".
    explicit ReplayRecorder(std::filesystem::path scriptFile);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Starts the script afresh for a new launch; `store` is copied first when it exists.
    void beginLaunch(const LaunchSetup& setup, const std::filesystem::path& store);
    void comment(const std::string& text);
    void record(const ScriptAction& action);
    // A failure ends the script with its reason; the files stay.
    void fail(const std::string& reason);
    // A run that ended well keeps no replay.
    void discard();

    const std::filesystem::path& scriptFile() const { return script; }
    std::filesystem::path storeFile() const;

  private:
    struct FileCloser {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    void write(const std::string& line);

    std::filesystem::path script;
    std::unique_ptr<std::FILE, FileCloser> file;
};

}  // namespace desktop
