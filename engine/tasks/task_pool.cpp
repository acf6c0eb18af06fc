#include "engine/tasks/task_pool.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace engine {

std::size_t usableProcessors() {
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<TaskFailure> runTasks(std::size_t count, const TaskOptions& options,
                                  const std::function<void(std::size_t index, std::size_t worker)>& task) {
    std::vector<std::optional<std::string>> reasons(count);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    // The workers share nothing but the next index; each writes only its own tasks' outcomes.
    const auto work = [&](std::size_t worker) {
        for (std::size_t i = next++; i < count && !stopped; i = next++) {
            try {
                task(i, worker);
            } catch (const std::exception& e) {
                reasons[i] = e.what();
            } catch (...) {
                reasons[i] = "unknown error";
            }
            if (reasons[i] && options.stopAtFirstFailure) stopped = true;
        }
    };
    const std::size_t threads = std::clamp<std::size_t>(options.threads, 1, std::max<std::size_t>(count, 1));
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        for (std::size_t worker = 1; worker < threads; ++worker) {
            helpers.emplace_back([&work, &options, worker] {
                work(worker);
                if (options.onHelperExit) options.onHelperExit();
            });
        }
        work(0);
    }
    std::vector<TaskFailure> failures;
    for (std::size_t i = 0; i < count; ++i)
        if (reasons[i]) failures.push_back({i, std::move(*reasons[i])});
    return failures;
}

}  // namespace engine
