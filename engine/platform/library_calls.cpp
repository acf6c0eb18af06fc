/*
 * Loads a library through SDL and looks up its calls by name, keeping the first failure's text,
 * which marks the table incomplete.
 */
#include "engine/platform/library_calls.h"

#include <SDL.h>

namespace engine {

LibraryCalls::LibraryCalls(const char* soname) : library(soname), handle(SDL_LoadObject(soname)) {
    if (!handle) why = SDL_GetError();
}

void* LibraryCalls::address(const char* name) {
    if (!handle) return nullptr;
    void* found = SDL_LoadFunction(handle, name);
    if (!found && why.empty()) why = library + " has no " + name;
    return found;
}

}  // namespace engine
