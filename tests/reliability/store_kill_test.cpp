// The store when the game is killed (SIGKILL, as a tablet switched off or a task killer does) at
// random moments of monkey play: every next launch finds a sound store holding what was last
// flushed. The moments here fall between two commands of the monkey; scripts/reliability/store-kills
// kills by the clock, which also lands inside writes and commits.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "desktop/monkey/monkey.h"
#include "engine/trace/trace.h"
#include "tests/reliability/store_check.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays the monkey in a child process that is killed right after the given command.
void playAndKillAfter(std::uint64_t command, std::uint32_t seed, const fs::path& store,
                      const fs::path& trace) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Trace::openFile(trace.string());
        desktop::MonkeySettings settings;
        settings.events = 1'000'000;
        settings.seed = seed;
        settings.size = {320, 240};
        settings.resources = QUILLORY_TEST_RES_DIR;
        settings.store = store;
        settings.replay = trace.parent_path() / "unused.qs";
        settings.freshInstallChance = 0.0;
        settings.afterCommand = [command](std::uint64_t played) {
            if (played == command) ::raise(SIGKILL);
        };
        desktop::playMonkey(settings);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

TEST(StoreKills, EveryLaunchAfterAKillReadsTheLastFlushedValues) {
    const fs::path folder = fs::temp_directory_path() / ("quillory-kills-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path store = folder / "store.db";
    const fs::path trace = folder / "trace.jsonl";
    std::mt19937 random(2026);
    std::map<std::string, int, std::less<>> known;
    int keptWrites = 0;
    for (int kill = 0; kill < 16; ++kill) {
        // Now and then a new install, so that the writes of a first launch come again.
        if (kill % 4 == 0) {
            for (const char* suffix : {"", "-journal"}) fs::remove(store.string() + suffix);
            known.clear();
        }
        const std::uint64_t command = std::uniform_int_distribution<std::uint64_t>(1, 600)(random);
        playAndKillAfter(command, static_cast<std::uint32_t>(kill + 1), store, trace);
        const StoreVerdict verdict = checkStore(store, expectedStore(read(trace), known));
        ASSERT_TRUE(verdict.valid && verdict.problem.empty())
            << "kill " << kill << " after command " << command << ": " << verdict.problem;
        keptWrites += verdict.withLaterWrites ? 1 : 0;
        known = verdict.values;
    }
    // The game flushes at each write, so between two commands nothing is ever left unflushed.
    EXPECT_EQ(keptWrites, 0);
    EXPECT_FALSE(known.empty());
    fs::remove_all(folder);
}

}  // namespace
