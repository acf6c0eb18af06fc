#include "content/pictures/pictures.h"

namespace content {

void addObjectPictureJobs(JobList&, const PackContext&) {}

}  // namespace content
