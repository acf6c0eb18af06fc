#include "content/pictures/pictures.h"

namespace content {

void addMarkJobs(JobList&, const PackContext&) {}

}  // namespace content
