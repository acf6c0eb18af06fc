/*
 * Checks the parallel task runner, the lowering of a thread's priority and the single-thread job
 * queue. The pool tests hand a callback to the runner and judge it by counters the callback
 * updates from several threads, which are therefore atomic or guarded by a mutex. The runner
 * returns the failures only after the tasks are over, so results are read without a lock
 * afterwards.
 */
#include "engine/tasks/task_pool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/tasks/serial_worker.h"
#include "engine/tasks/thread_priority.h"

namespace engine {
namespace {

struct PoolCase {
    std::size_t count;
    std::size_t threads;
};

class TaskPoolTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(TaskPoolTest, EveryTaskRunsOnceOnAWorkerBelowTheThreadCount) {
    const PoolCase c = GetParam();
    std::vector<std::atomic<int>> runs(c.count);
    std::atomic<bool> workerInRange{true};
    TaskOptions options;
    options.threads = c.threads;
    const std::vector<TaskFailure> failures =
        runTasks(c.count, options, [&](std::size_t i, std::size_t worker) {
            // One counter per task tells a skipped task (0) from a repeated one (2), which a
            // single total could hide.
            ++runs[i];
            if (worker >= c.threads) workerInRange = false;
        });
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(workerInRange);
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i], 1) << "task " << i;
}

// The pairs include no tasks at all, a single thread, and fewer tasks than threads, such as 1 on
// 16.
INSTANTIATE_TEST_SUITE_P(CountsAndThreads, TaskPoolTest,
                         ::testing::Values(PoolCase{0, 1}, PoolCase{0, 4}, PoolCase{1, 1}, PoolCase{1, 16},
                                           PoolCase{7, 1}, PoolCase{7, 4}, PoolCase{7, 16}, PoolCase{1000, 1},
                                           PoolCase{1000, 4}, PoolCase{1000, 16}),
                         [](const ::testing::TestParamInfo<PoolCase>& param) {
                             // Gives names such as "7TasksOn4Threads"; GoogleTest needs them
                             // unique and free of spaces and punctuation.
                             return std::to_string(param.param.count) + "TasksOn" +
                                    std::to_string(param.param.threads) + "Threads";
                         });

TEST(TaskPool, FailuresComeBackInIndexOrderAndTheOtherTasksStillRun) {
    std::atomic<int> ran{0};
    TaskOptions options;
    options.threads = 4;
    const std::vector<TaskFailure> failures = runTasks(50, options, [&](std::size_t i, std::size_t) {
        ++ran;
        // Below 50 this hits 3, 13, 23, 33 and 43. With the int thrown at 48 that makes six
        // failures, and 48 comes last in index order whichever thread finishes first.
        if (i % 10 == 3) throw std::runtime_error("task " + std::to_string(i));
        if (i == 48) throw 7;  // not an exception class
    });
    EXPECT_EQ(ran, 50);
    ASSERT_EQ(failures.size(), 6u);
    for (std::size_t f = 0; f < 5; ++f) {
        EXPECT_EQ(failures[f].index, f * 10 + 3);
        EXPECT_EQ(failures[f].reason, "task " + std::to_string(f * 10 + 3));
    }
    EXPECT_EQ(failures[5].index, 48u);
    EXPECT_EQ(failures[5].reason, "unknown error");
}

TEST(TaskPool, StoppingAtTheFirstFailureStartsNoFurtherTask) {
    std::atomic<std::size_t> ran{0};
    TaskOptions options;
    options.threads = 1;  // one thread, so that "after" is the index order
    options.stopAtFirstFailure = true;
    const std::vector<TaskFailure> failures = runTasks(100, options, [&](std::size_t i, std::size_t) {
        ++ran;
        if (i == 5) throw std::runtime_error("broken");
    });
    // Tasks 0 to 5 ran, the failing one included, and the other 94 never started.
    EXPECT_EQ(ran, 6u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].index, 5u);
}

// A worker's state: counts how many were made.
struct Bench {
    Bench() { ++made; }
    static inline std::atomic<int> made{0};
};

TEST(TaskPool, EachThreadMakesItsStateOnceAndKeepsItForItsTasks) {
    // The counter is static and outlives a test, so it has to start from zero here.
    Bench::made = 0;
    std::mutex mutex;
    std::map<std::thread::id, const Bench*> benchOf;
    bool sameBench = true;
    int tasks = 0;
    TaskOptions options;
    options.threads = 4;
    const std::vector<TaskFailure> failures =
        runTasksWithState<Bench>(200, options, [&](std::size_t, Bench& bench) {
            const std::lock_guard lock(mutex);
            ++tasks;
            // emplace leaves an existing entry alone, so from a thread's second task on, `place`
            // still holds the address seen first and can be compared with the current one.
            const auto [place, first] = benchOf.emplace(std::this_thread::get_id(), &bench);
            if (!first && place->second != &bench) sameBench = false;
        });
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(tasks, 200);
    EXPECT_TRUE(sameBench);
    // How many of the four threads get a task depends on scheduling, so only the range is fixed.
    // The equality below adds that no state was made for a thread that ran nothing.
    EXPECT_GE(Bench::made, 1);
    EXPECT_LE(Bench::made, 4);
    EXPECT_EQ(static_cast<int>(benchOf.size()), Bench::made.load());
}

TEST(TaskPool, TheExitHookRunsOnTheHelpersOnly) {
    std::mutex mutex;
    std::vector<std::thread::id> hooked;
    TaskOptions options;
    options.threads = 4;
    options.onHelperExit = [&] {
        const std::lock_guard lock(mutex);
        hooked.push_back(std::this_thread::get_id());
    };
    runTasks(100, options, [](std::size_t, std::size_t) {});
    // Four threads give three exits: the calling thread counts as the fourth and must not run the
    // hook.
    EXPECT_EQ(hooked.size(), 3u);
    EXPECT_EQ(std::count(hooked.begin(), hooked.end(), std::this_thread::get_id()), 0);
}

int nicenessOfThisThread() {
    // On Linux niceness belongs to the thread, and getpriority accepts a thread id here; the
    // process id would give the main thread's value instead.
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// A worker that decodes ahead gives way to the main thread; the thread that starts it keeps its
// place.
TEST(ThreadPriority, AWorkerYieldsAndTheThreadThatStartsItDoesNot) {
    const int before = nicenessOfThisThread();
    int worker = 0;
    std::thread([&worker] {
        yieldToTheMainThread();
        worker = nicenessOfThisThread();
    }).join();
    // A higher niceness means a lower priority. The join above makes the worker's value ready to
    // read.
    EXPECT_GE(worker, 10);
    EXPECT_GT(worker, before);
    EXPECT_EQ(nicenessOfThisThread(), before);
}

// Jobs run one after another in the order posted, off the posting thread; waiting for them sees
// every one done, and a worker that goes finishes what it was handed first.
TEST(SerialWorker, RunsJobsInOrderAndFinishesThemBeforeItGoes) {
    std::vector<int> done;
    std::thread::id ranOn;
    {
        SerialWorker worker;
        std::mutex release;
        std::unique_lock held(release);
        // The first job waits until every other is posted: they queue behind it.
        worker.post([&] {
            ranOn = std::this_thread::get_id();
            const std::scoped_lock let(release);
            done.push_back(0);
        });
        for (int job = 1; job < 50; ++job) worker.post([&done, job] { done.push_back(job); });
        // Must come before the wait: the first job blocks on this mutex, so waiting while still
        // holding it would never end.
        held.unlock();
        worker.waitUntilIdle();
        EXPECT_EQ(done.size(), 50u);
        // Nobody waits for this second batch, so only the worker's destructor at the end of the
        // block can get it finished. These jobs touch just `done`, which is declared outside the
        // block and outlives the worker.
        for (int job = 50; job < 100; ++job) worker.post([&done, job] { done.push_back(job); });
    }
    ASSERT_EQ(done.size(), 100u);
    for (std::size_t i = 0; i < done.size(); ++i) EXPECT_EQ(done[i], static_cast<int>(i));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
