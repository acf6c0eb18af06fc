#include "content/pictures/pictures.h"

namespace content {

void addBoardJobs(JobList&, const PackContext&) {}

}  // namespace content
