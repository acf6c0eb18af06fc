#include "tracing/number_traceing.h"

#include "tracing/tracing_set.h"

namespace game {

numberTraceing::numberTraceing() : Screen(kNumberTracingSet) {}

}  // namespace game
