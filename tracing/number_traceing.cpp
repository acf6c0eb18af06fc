#include "tracing/number_traceing.h"

#include "tracing/tracing_set.h"

numberTraceing::numberTraceing() : Screen(kNumberTracingSet) {}
