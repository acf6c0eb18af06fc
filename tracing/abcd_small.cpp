#include "tracing/abcd_small.h"

#include "tracing/tracing_set.h"

AbcdSmall::AbcdSmall() : Screen(kSmallTracingSet) {}
