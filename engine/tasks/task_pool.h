#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The processors this thread may run on: fewer than the machine has when the process is bound
// to some of them (as taskset does), where more threads would only take turns.
std::size_t usableProcessors();

// A task that threw: its index and what it said.
struct TaskFailure {
    std::size_t index;
    std::string reason;
};

struct TaskOptions {
    // Threads that work, the calling thread among them (at least one; never more than tasks).
    std::size_t threads = usableProcessors();
    // After the first failure no task starts any more (those running finish).
    bool stopAtFirstFailure = false;
    // Run on each helper thread just before it ends (not on the calling thread).
    std::function<void()> onHelperExit;
};

// Runs task(index, worker) once for each index in [0, count), side by side on the threads the
// options allow, and returns when all are done. A task fails by throwing; the failures come back
// in index order. `worker` (below the thread count) names the thread that runs the task, for
// state kept per thread.
std::vector<TaskFailure> runTasks(std::size_t count, const TaskOptions& options,
                                  const std::function<void(std::size_t index, std::size_t worker)>& task);

// As runTasks, with a State made on each thread before its first task (a canvas and an encoder)
// and handed to every task that thread runs: task(index, state). A State that cannot be made is
// the failure of the task that asked for it.
template <class State, class Task>
std::vector<TaskFailure> runTasksWithState(std::size_t count, const TaskOptions& options, Task task) {
    const std::size_t workers = options.threads == 0 ? 1 : options.threads;
    std::vector<std::optional<State>> states(workers);
    return runTasks(count, options, [&](std::size_t index, std::size_t worker) {
        std::optional<State>& state = states[worker];
        if (!state) state.emplace();
        task(index, *state);
    });
}

}  // namespace engine
