#include "content/pictures/pictures.h"

namespace content {

void addWordPictureJobs(JobList&, const PackContext&) {}

}  // namespace content
