#pragma once
// The server side of the game's clock check: GET /game/serverTime answers the current time in
// milliseconds since the epoch as {"result":"<ms>"}; every other request is a 404.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "timeserver/http_connection.h"

namespace timeserver {

struct Options {
  std::string host = "127.0.0.1";   // loopback unless asked otherwise
  int port = 8080;                  // 0 = any free port
  double clockOffsetSeconds = 0.0;  // answer a shifted time (for trying the clock check)
  int threads = 0;                  // event loops serving connections (0 = two)
  // A request must arrive whole within this of the connection opening or of the last reply;
  // an idle connection ends after it too.
  int requestTimeoutMs = 5000;
  Limits limits;
};

// Parses the command line (without argv[0]). On failure returns nullopt and fills `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

std::string usage();

// The reply body for a given time.
std::string serverTimeBody(int64_t unixMillis);

// Current time in milliseconds since the epoch, shifted by `offsetSeconds`.
int64_t currentMillis(double offsetSeconds);

// Binds, reports the bound port through `onListening`, and serves until `stop()` is called from
// another thread. Returns false when the address can't be bound (with `error` filled).
class Server {
 public:
  explicit Server(Options options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  bool run(const std::function<void(int port)>& onListening, std::string& error);
  // Safe from any thread, also before run() has reached its accept loop.
  void stop();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace timeserver
