#include "tracing/abcd_capital.h"

#include "tracing/tracing_set.h"

namespace game {

AbcdCapital::AbcdCapital() : Screen(kCapitalTracingSet) {}

}  // namespace game
