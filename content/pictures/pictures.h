#pragma once

#include <functional>
#include <string>

#include "content/core/job_list.h"
#include "content/draw/canvas.h"

namespace content {

// A job that draws one picture of the given size and writes it to res under its file name.
Job pictureJob(const PackContext& context, std::string group, std::string file, int width, int height,
               std::function<void(Canvas&)> draw);

// The families of pictures; each adds one job per file.
void addBackgroundJobs(JobList& jobs, const PackContext& context);
void addBoardJobs(JobList& jobs, const PackContext& context);
void addButtonJobs(JobList& jobs, const PackContext& context);
void addMarkJobs(JobList& jobs, const PackContext& context);
void addTileJobs(JobList& jobs, const PackContext& context);
void addMenuTileJobs(JobList& jobs, const PackContext& context);
void addWordPictureJobs(JobList& jobs, const PackContext& context);
void addObjectPictureJobs(JobList& jobs, const PackContext& context);
void addTrainJobs(JobList& jobs, const PackContext& context);

}  // namespace content
