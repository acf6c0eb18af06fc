#pragma once

#include "content/core/job_list.h"

namespace content {

// The spoken clips: letter names, words, numbers, "for" and the praises.
void addVoiceJobs(JobList& jobs, const PackContext& context);
// Button click, drawing chime, victory jingle and train horn.
void addEffectJobs(JobList& jobs, const PackContext& context);
// The three looping background tracks.
void addMusicJobs(JobList& jobs, const PackContext& context);

}  // namespace content
