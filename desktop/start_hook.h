#pragma once

// The one entry of the game, on every platform. SDL's Android activity calls SDL_main on the game's
// own thread, with no options; the desktop program's main() calls it with its command line. It
// reads the options (those of `quillory --help`), makes the one GameApplication (or takes the one
// an earlier start made) and plays the game loop until the game ends; the result is the exit status.
// SDL's SDL_main.h declares it, with C linkage: int SDL_main(int argc, char* argv[]).
#include <SDL_main.h>
