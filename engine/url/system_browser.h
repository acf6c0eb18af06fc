#pragma once

#include <string>

namespace engine {

// Hands a checked web address to the system, which opens it in the user's browser: `xdg-open` on
// the desktop, SDL's activity (through SDL_OpenURL) on Android. Returns at once; a failure is a
// log line. Each platform has its own definition; the build picks one.
void handToSystemBrowser(const std::string& url);

}  // namespace engine
