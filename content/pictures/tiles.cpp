#include "content/pictures/pictures.h"

namespace content {

void addTileJobs(JobList&, const PackContext&) {}

}  // namespace content
