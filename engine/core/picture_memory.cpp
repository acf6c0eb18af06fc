/*
 * Owns one private anonymous mapping per buffer; block and byteCount are set and cleared together,
 * since munmap needs the length that was mapped.
 */
#include "engine/core/picture_memory.h"

#include <sys/mman.h>

#include <utility>

namespace engine {

PictureMemory::PictureMemory(std::size_t bytes) {
    if (bytes == 0) return;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, not null; returning here leaves the object empty.
    if (memory == MAP_FAILED) return;
    block = static_cast<std::uint8_t*>(memory);
    byteCount = bytes;
}

PictureMemory::~PictureMemory() {
    if (block) munmap(block, byteCount);
}

// The source is left null, so its destructor unmaps nothing.
PictureMemory::PictureMemory(PictureMemory&& other) noexcept
    : block(std::exchange(other.block, nullptr)), byteCount(std::exchange(other.byteCount, 0)) {}

PictureMemory& PictureMemory::operator=(PictureMemory&& other) noexcept {
    if (this != &other) {
        if (block) munmap(block, byteCount);
        block = std::exchange(other.block, nullptr);
        byteCount = std::exchange(other.byteCount, 0);
    }
    return *this;
}

}  // namespace engine
