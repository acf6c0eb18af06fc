#include "tracing/abcd_small.h"

#include "tracing/tracing_set.h"

namespace game {

AbcdSmall::AbcdSmall() : Screen(kSmallTracingSet) {}

}  // namespace game
