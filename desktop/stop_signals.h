#pragma once

#include <csignal>

namespace desktop {

// SIGINT and SIGTERM as a request to end the run the clean way. While a StopSignals lives, the
// first of them is noted instead of ending the process, and each loop that plays the game (the
// window, a script, a headless run, the monkey) ends after the frame it is in: the engine is torn
// down, the store and the trace are closed, temporary files are removed. A second one ends the
// process at once, as it would have without.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked for the end (SIGINT or SIGTERM), or 0 while none has come.
    static int received();
    // "SIGINT" or "SIGTERM".
    static const char* nameOf(int signal);

  private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};

}  // namespace desktop
