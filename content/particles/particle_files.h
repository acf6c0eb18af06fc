#pragma once

#include "content/core/job_list.h"

namespace content {

// The particle descriptions (XML property lists in the common particle-designer layout) and the
// white pictures their particles are drawn with, tinted by the colours of each description.
void addParticleJobs(JobList& jobs, const PackContext& context);

}  // namespace content
