/*
 * Keeps the number of the last caught signal for the runner to poll.
 */
#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

// A volatile sig_atomic_t is a type a signal handler may portably write.
volatile std::sig_atomic_t gReceived = 0;

extern "C" void noteSignal(int signal) {
    gReceived = signal;
}

}  // namespace

void StopSignals::install() {
    std::signal(SIGPIPE, SIG_IGN);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, noteSignal);
}

int StopSignals::received() {
    return gReceived;
}

}  // namespace app
