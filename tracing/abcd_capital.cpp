#include "tracing/abcd_capital.h"

#include "tracing/tracing_set.h"

AbcdCapital::AbcdCapital() : Screen(kCapitalTracingSet) {}
