#include "content/pictures/pictures.h"

namespace content {

void addTrainJobs(JobList&, const PackContext&) {}

}  // namespace content
