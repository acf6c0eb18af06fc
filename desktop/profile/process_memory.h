#pragma once

#include <cstdint>

namespace desktop {

// The memory the process holds (resident set), in bytes; 0 when it cannot be read.
std::uint64_t residentBytes();

}  // namespace desktop
