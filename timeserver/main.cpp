// korvel-timeserver: answers the game's server-time question on GET /game/serverTime.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "timeserver/time_server.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(timeserver::usage().c_str(), stdout);
      return 0;
    }
  }
  std::string error;
  auto options = timeserver::parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "korvel-timeserver: %s\n%s", error.c_str(), timeserver::usage().c_str());
    return 2;
  }

  // SIGTERM and SIGINT are taken by one thread with sigwait, so the server stops from an ordinary
  // thread rather than from inside a signal handler. Block them before any other thread exists.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that hangs up mid-reply must not kill the process.
  signal(SIGPIPE, SIG_IGN);

  timeserver::Server server(*options);
  std::atomic<bool> finished{false};
  std::thread stopper([&] {
    int sig = 0;
    while (sigwait(&stopSignals, &sig) != 0) {
    }
    if (!finished.load()) server.stop();
  });

  bool ok = server.run(
      [](int port) {
        std::printf("listening on %d\n", port);
        std::fflush(stdout);
      },
      error);
  finished.store(true);
  if (!ok) std::fprintf(stderr, "korvel-timeserver: %s\n", error.c_str());
  // Release the stopper thread if no signal came (a failed bind).
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return ok ? 0 : 1;
}
