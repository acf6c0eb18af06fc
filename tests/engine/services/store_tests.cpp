#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/store/store.h"
#include "tests/engine/services/store_fixture.h"
#include "tests/engine/services/trace_capture.h"

namespace {

TEST_F(StoreTest, ValuesRoundTripAcrossReopening) {
    {
        engine::Store store(file());
        EXPECT_EQ(store.getInt("absent", 7), 7);
        EXPECT_TRUE(store.getBool("absent", true));
        store.setInt("level", -42);
        store.setBool("isGameInstallOnce", true);
        store.setBool("SeqHint", false);
        store.setInt("key with 'quotes'; DROP TABLE settings; --", 5);
        EXPECT_EQ(store.getInt("level", 0), -42);  // readable before the flush
        store.flush();
        store.setInt("level", 3);  // overwrites, committed when the store closes
    }
    engine::Store store(file());
    EXPECT_EQ(store.getInt("level", 0), 3);
    EXPECT_TRUE(store.getBool("isGameInstallOnce", false));
    EXPECT_FALSE(store.getBool("SeqHint", true));
    EXPECT_EQ(store.getInt("key with 'quotes'; DROP TABLE settings; --", 0), 5);
}

TEST_F(StoreTest, IntegerZeroReadsAsFalseAndAnyOtherIntegerAsTrue) {
    engine::Store store(file());
    for (const int value : {0, 1, -1, 2, 1 << 30}) {
        store.setInt("first_run", value);
        EXPECT_EQ(store.getBool("first_run", true), value != 0) << value;
        EXPECT_EQ(store.getBool("first_run", false), value != 0) << value;
    }
    store.setBool("flag", true);
    EXPECT_EQ(store.getInt("flag", 0), 1);
}

TEST_F(StoreTest, WritesGoToTheTrace) {
    TraceCapture capture;
    engine::Store store(file());
    store.setInt("first_run", 0);
    store.getBool("first_run", true);
    store.flush();
    EXPECT_EQ(capture.matching({R"("kind": "store", "op": "set", "key": "first_run", "value": 0)"}).size(),
              1u);
    EXPECT_EQ(
        capture.matching({R"("kind": "store", "op": "get", "key": "first_run", "value": false)"}).size(), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "store", "op": "flush", "written": true)"}).size(), 1u);
}

TEST_F(StoreTest, UnusablePathKeepsValuesForTheRunAndLeavesTheFileAlone) {
    const std::filesystem::path blocker = dir.write("not-a-folder", "keep me");
    TraceCapture capture;
    engine::Store store(blocker / "store.db");
    store.setInt("a", 1);
    store.flush();
    EXPECT_EQ(store.getInt("a", 0), 1);
    EXPECT_EQ(capture.matching({R"("kind": "log")", "this run only"}).size(), 1u);
    std::ifstream kept(blocker);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* variable, const char* value) : name(variable) {
        if (const char* before = std::getenv(variable)) old = before;
        setenv(variable, value, 1);
    }
    ~ScopedEnvironment() {
        if (old) {
            setenv(name, old->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name;
    std::optional<std::string> old;
};

TEST_F(StoreTest, DefaultFileFollowsTheDataHome) {
    ScopedEnvironment home("HOME", "/home/child");
    {
        ScopedEnvironment dataHome("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(engine::Store::defaultFile(), std::filesystem::path("/data/home/quillory/store.db"));
    }
    ScopedEnvironment relative("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(engine::Store::defaultFile(),
              std::filesystem::path("/home/child/.local/share/quillory/store.db"));
}

// A child writes and flushes a counter in a loop and reports each flushed value through a pipe;
// it is killed in the middle of its work. The file must then open cleanly and hold at least the
// last value the parent read (the child may have flushed more since).
TEST_F(StoreTest, FlushedValueSurvivesAKillDuringTheFlushLoop) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        engine::Store store(file());
        for (int value = 1;; ++value) {
            store.setInt("counter", value);
            store.setInt("mirror", -value);
            store.flush();
            if (write(report[1], &value, sizeof value) != sizeof value) _exit(1);
        }
    }
    close(report[1]);
    int lastFlushed = 0;
    for (int value = 0; lastFlushed < 60 && read(report[0], &value, sizeof value) == sizeof value;) {
        lastFlushed = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(lastFlushed, 60);

    TraceCapture capture;
    engine::Store store(file());
    const int counter = store.getInt("counter", 0);
    EXPECT_GE(counter, lastFlushed);
    EXPECT_EQ(store.getInt("mirror", 0), -counter);  // both writes of a flush or neither
    EXPECT_TRUE(capture.matching({"damaged"}).empty());
}

}  // namespace
