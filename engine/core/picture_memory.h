#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The pixels of a picture being decoded: memory taken straight from the system and handed back
// to it when the buffer goes, so that the allocator never keeps a freed picture's worth of memory
// for later (which it does with large blocks it has once handed out). It starts as zeros, and a
// part never written takes no memory at all: a decoder that writes only the rows that are not
// transparent black keeps only those.
class PictureMemory {
  public:
    PictureMemory() = default;
    // Empty (no pixels) when the system refuses.
    explicit PictureMemory(std::size_t bytes);
    ~PictureMemory();
    PictureMemory(PictureMemory&& other) noexcept;
    PictureMemory& operator=(PictureMemory&& other) noexcept;
    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;

    std::uint8_t* data() const { return block; }
    std::size_t size() const { return byteCount; }
    explicit operator bool() const { return block != nullptr; }

  private:
    std::uint8_t* block = nullptr;
    std::size_t byteCount = 0;
};

}  // namespace engine
