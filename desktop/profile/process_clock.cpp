#include "desktop/profile/process_clock.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace desktop {

namespace {

// The process's start, in clock ticks after boot: field 22 of /proc/self/stat, counted after the
// command name (which may itself hold spaces and parentheses, so it ends at the last ')').
std::optional<unsigned long long> startTicks() {
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    // Fields 3 to 21 come before the start time.
    for (int number = 3; number <= 21; ++number) fields >> field;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return std::nullopt;
    return ticks;
}

}  // namespace

std::optional<double> secondsSinceProcessStart() {
    const std::optional<unsigned long long> ticks = startTicks();
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec sinceBoot{};
    if (!ticks || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0) return std::nullopt;
    const double now = static_cast<double>(sinceBoot.tv_sec) + static_cast<double>(sinceBoot.tv_nsec) * 1e-9;
    return now - static_cast<double>(*ticks) / static_cast<double>(ticksPerSecond);
}

}  // namespace desktop
