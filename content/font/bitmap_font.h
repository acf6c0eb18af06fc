#pragma once

#include "content/core/job_list.h"

namespace content {

// "font.fnt" (BMFont text format) and its page picture "font.png": the letters, digits and
// punctuation of Andika Bold at 64 pixels, for the captions of the level complete screen. Each
// glyph is drawn filled in deep violet with a white edge, so it reads on any board.
void addBitmapFontJobs(JobList& jobs, const PackContext& context);

}  // namespace content
