/*
 * Gives the engine's task runner the number of jobs and a callback that runs one by its index,
 * then turns the indices of reported failures back into job names.
 */
#include "content/core/task_pool.h"

#include "engine/tasks/task_pool.h"

namespace content {

std::vector<JobFailure> runJobs(const JobList& jobs, unsigned threads) {
    engine::TaskOptions options;
    options.threads = threads;
    std::vector<JobFailure> failures;
    for (engine::TaskFailure& failure : engine::runTasks(
             jobs.size(), options, [&](std::size_t i, std::size_t /*worker*/) { jobs[i].run(); }))
        failures.push_back({jobs[failure.index].name, std::move(failure.reason)});
    return failures;
}

}  // namespace content
