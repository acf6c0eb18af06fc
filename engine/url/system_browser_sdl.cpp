#include <SDL.h>

#include "engine/trace/log.h"
#include "engine/url/system_browser.h"

namespace engine {

// On Android SDL's activity starts a viewer for the address (an ACTION_VIEW intent) on its own
// thread; the game's thread does not wait for it.
void handToSystemBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        logText("url: the system did not take the address: " + std::string(SDL_GetError()));
}

}  // namespace engine
