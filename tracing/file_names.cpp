#include "tracing/file_names.h"

#include <array>
#include <cstdio>

namespace game {

namespace {

// Long enough for every pattern of the game with two numbers of any int value.
constexpr std::size_t kNameCapacity = 96;

}  // namespace

std::string numberedFileName(const char* pattern, int first) {
    std::array<char, kNameCapacity> name{};
    std::snprintf(name.data(), name.size(), pattern, first);
    return name.data();
}

std::string numberedFileName(const char* pattern, int first, int second) {
    std::array<char, kNameCapacity> name{};
    std::snprintf(name.data(), name.size(), pattern, first, second);
    return name.data();
}

}  // namespace game
