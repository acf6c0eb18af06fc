#pragma once

#include <optional>

namespace desktop {

// Seconds of wall-clock time since this process started, as the kernel recorded its start (to
// the kernel's clock tick, 10 ms on most systems); nothing where that cannot be read.
std::optional<double> secondsSinceProcessStart();

}  // namespace desktop
