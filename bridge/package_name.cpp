#include "bridge/package_name.h"

#include <array>
#include <cstring>
#include <mutex>

#include "bridge/utf8.h"

namespace game {

namespace {

// Written by the activity's thread, read by the game's: the lock keeps each copy whole.
std::mutex bufferLock;
std::array<char, kPackageNameBufferSize> buffer{};

}  // namespace

void storePackageName(std::string_view utf8) {
    const std::string_view kept = utf8PrefixWithin(utf8, kPackageNameBufferSize - 1);
    const std::lock_guard lock(bufferLock);
    std::memcpy(buffer.data(), kept.data(), kept.size());
    buffer[kept.size()] = '\0';
}

std::string packageName() {
    const std::lock_guard lock(bufferLock);
    return std::string(buffer.data());
}

}  // namespace game
