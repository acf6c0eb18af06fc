#include "desktop/frame_pacing.h"

#include <cmath>

namespace desktop {

void FramePacing::frameBegan(double now, double interval, bool afterRest) {
    const bool onTime = !afterRest && now >= nextDue - kTolerance && now < nextDue + interval;
    nextDue = (onTime ? nextDue : now) + interval;
}

std::optional<int> FramePacing::waitMilliseconds(double now) const {
    const double left = nextDue - now;
    if (left <= kTolerance) return std::nullopt;
    return static_cast<int>(std::ceil(left * 1000.0));
}

}  // namespace desktop
