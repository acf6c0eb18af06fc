#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise of a reader: printed and turned into a crash, so that the fuzzer keeps the
// input that caused it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
