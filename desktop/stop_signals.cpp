#include "desktop/stop_signals.h"

namespace desktop {
namespace {

// Written by the handler, read by the loops: the one thing a signal handler may safely do.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void noteSignal(int signal) {
    receivedSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    receivedSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // The handler is taken back as it runs, so that a second signal ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

int StopSignals::received() {
    return receivedSignal;
}

const char* StopSignals::nameOf(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace desktop
