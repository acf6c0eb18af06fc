#pragma once

#include <functional>
#include <string>

#include "content/core/job_list.h"
#include "content/draw/canvas.h"

namespace content {

// The width of a picture that the game draws at the design scale (the window height over 768),
// centred, and that must still reach both sides of the window: 768 x 2.5, for every window from
// 4:3 to 2.5:1 (phones' 20:9 is 2.22:1, 21:9 monitors 2.33 to 2.39:1).
constexpr int kEdgeToEdgeWidth = 1920;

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
