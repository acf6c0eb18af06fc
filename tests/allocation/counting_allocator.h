#pragma once

#include <cstddef>
#include <cstdint>

// Counts the memory allocations made on the thread that arms it: the program's own (every
// operator new, so our code and the C++ library) and SDL's (its memory functions are replaced at
// start-up, before SDL allocates anything). Linked into its own test program, since it replaces
// the global operator new and delete.
namespace counting_allocator {

struct Counts {
    std::uint64_t program = 0;        // operator new
    std::uint64_t sdl = 0;            // SDL_malloc, SDL_calloc, SDL_realloc
    std::size_t largestSdlBytes = 0;  // the largest of SDL's
};

// Starts counting on this thread (from zero).
void arm();
// Stops counting and answers what was allocated since arm().
Counts disarm();
// Where the first counted operator new was made: a backtrace as text, empty when there was none.
const char* firstProgramAllocationSite();

// Replaces SDL's memory functions with counting ones; call before anything of SDL runs.
void countSdlAllocations();

}  // namespace counting_allocator
