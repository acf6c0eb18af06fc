#include "content/pictures/pictures.h"

namespace content {

void addMenuTileJobs(JobList&, const PackContext&) {}

}  // namespace content
