#include "game/app/stop_signals.h"

#include <signal.h>

namespace {

volatile sig_atomic_t gStopSignal = 0;

void onStopSignal(int sig) {
  if (gStopSignal) {
    // Still running after the first request: give the signal its default meaning.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  gStopSignal = sig;
}

}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool stopSignalReceived() {
  return gStopSignal != 0;
}
