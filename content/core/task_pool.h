#pragma once

#include <string>
#include <vector>

#include "content/core/job_list.h"

namespace content {

// The outcome of one job that failed: its name and the reason.
struct JobFailure {
    std::string name;
    std::string reason;
};

// Runs every job on the given number of worker threads (at least one) and returns the failures in
// the order of the job list. A job fails by throwing; the others still run.
std::vector<JobFailure> runJobs(const JobList& jobs, unsigned threads);

}  // namespace content
