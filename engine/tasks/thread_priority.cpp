#include "engine/tasks/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Android's background threads run at this niceness (THREAD_PRIORITY_BACKGROUND): well behind the
// main thread, never starved while a processor is free.
constexpr int kWorkerNiceness = 10;

}  // namespace

void yieldToTheMainThread() {
#if defined(__linux__)
    // On Linux (Android too) each thread has its own niceness, set through its thread id.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    if (getpriority(PRIO_PROCESS, thread) < kWorkerNiceness)
        setpriority(PRIO_PROCESS, thread, kWorkerNiceness);
#endif
}

}  // namespace engine
