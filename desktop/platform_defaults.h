#pragma once

#include "desktop/options.h"

namespace desktop {

// Fills in what the platform decides for options the command line left open, before the run.
// On the desktop nothing: the program finds the resources and the store itself. On Android
// (where SDL passes no options) the resources and the store live in the app's internal storage.
// Each platform has its own definition; the build picks one.
void applyPlatformDefaults(ProgramOptions& options);

}  // namespace desktop
