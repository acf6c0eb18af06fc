#include "tests/allocation/counting_allocator.h"

#include <SDL.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace counting_allocator {
namespace {

constexpr int kSiteDepth = 32;

thread_local bool armed = false;
thread_local Counts counts;
thread_local void* firstSite[kSiteDepth];
thread_local int firstSiteDepth = 0;
char siteText[8192];

void countProgram() {
    if (!armed) return;
    // The backtrace is taken with counting off: it must not count itself.
    armed = false;
    if (counts.program++ == 0) firstSiteDepth = backtrace(firstSite, kSiteDepth);
    armed = true;
}

void countSdl(std::size_t bytes) {
    if (!armed) return;
    ++counts.sdl;
    counts.largestSdlBytes = std::max(counts.largestSdlBytes, bytes);
}

void* allocate(std::size_t bytes) {
    countProgram();
    if (void* memory = std::malloc(bytes ? bytes : 1)) return memory;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t bytes, std::align_val_t alignment) {
    countProgram();
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (bytes + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

void* sdlMalloc(std::size_t bytes) {
    countSdl(bytes);
    return std::malloc(bytes);
}
void* sdlCalloc(std::size_t count, std::size_t size) {
    countSdl(count * size);
    return std::calloc(count, size);
}
void* sdlRealloc(void* memory, std::size_t bytes) {
    countSdl(bytes);
    return std::realloc(memory, bytes);
}
void sdlFree(void* memory) {
    std::free(memory);
}

}  // namespace

void arm() {
    counts = {};
    firstSiteDepth = 0;
    armed = true;
}

Counts disarm() {
    armed = false;
    return counts;
}

const char* firstProgramAllocationSite() {
    siteText[0] = '\0';
    char** names = firstSiteDepth > 0 ? backtrace_symbols(firstSite, firstSiteDepth) : nullptr;
    if (!names) return siteText;
    std::size_t used = 0;
    for (int i = 0; i < firstSiteDepth && used + 2 < sizeof siteText; ++i) {
        const int written = std::snprintf(siteText + used, sizeof siteText - used, "%s\n", names[i]);
        if (written < 0) break;
        used += static_cast<std::size_t>(written);
    }
    std::free(names);
    return siteText;
}

void countSdlAllocations() {
    // backtrace() loads its unwinder on first use, which allocates: done here, before anything
    // is counted.
    void* warmUp[1];
    backtrace(warmUp, 1);
    SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree);
}

}  // namespace counting_allocator

void* operator new(std::size_t bytes) {
    return counting_allocator::allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return counting_allocator::allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return counting_allocator::allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return counting_allocator::allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return counting_allocator::allocateAligned(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
    return counting_allocator::allocateAligned(bytes, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
