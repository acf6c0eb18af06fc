#include "desktop/platform_defaults.h"

namespace desktop {

// The program's own defaults stand: the resources beside the build, the store in the user's data
// folder (see program.cpp).
void applyPlatformDefaults(ProgramOptions&) {}

}  // namespace desktop
