#include "content/core/task_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

namespace content {

std::vector<JobFailure> runJobs(const JobList& jobs, unsigned threads) {
    std::vector<std::optional<JobFailure>> outcomes(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].run();
            } catch (const std::exception& e) {
                outcomes[i] = JobFailure{jobs[i].name, e.what()};
            } catch (...) {
                outcomes[i] = JobFailure{jobs[i].name, "unknown error"};
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        const unsigned count = std::clamp<unsigned>(threads, 1, std::max<std::size_t>(jobs.size(), 1));
        for (unsigned t = 0; t < count; ++t) workers.emplace_back(work);
    }
    std::vector<JobFailure> failures;
    for (auto& outcome : outcomes)
        if (outcome) failures.push_back(std::move(*outcome));
    return failures;
}

}  // namespace content
