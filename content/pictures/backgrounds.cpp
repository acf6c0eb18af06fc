#include "content/pictures/pictures.h"

namespace content {

void addBackgroundJobs(JobList&, const PackContext&) {}

}  // namespace content
