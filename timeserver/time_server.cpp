#include "timeserver/time_server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace timeserver {
namespace {

bool parseInt(const std::string& text, long min, long max, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

bool parseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  // Beyond a few centuries the millisecond count would leave int64.
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e10) return false;
  out = v;
  return true;
}

}  // namespace

std::string usage() {
  return "usage: korvel-timeserver [--host ADDR] [--port N] [--clock-offset SECONDS] "
         "[--threads N]\n"
         "  --host ADDR           address to bind (default 127.0.0.1)\n"
         "  --port N              port to bind, 0 for any free one (default 8080)\n"
         "  --clock-offset S      answer the current time shifted by S seconds\n"
         "  --threads N           worker threads serving connections\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--host") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--host needs an address";
        return std::nullopt;
      }
      o.host = v;
    } else if (a == "--port") {
      long port = 0;
      if (!value(v)) return std::nullopt;
      if (!parseInt(v, 0, 65535, port)) {
        error = "--port wants a number from 0 to 65535, not '" + v + "'";
        return std::nullopt;
      }
      o.port = static_cast<int>(port);
    } else if (a == "--clock-offset") {
      if (!value(v)) return std::nullopt;
      if (!parseDouble(v, o.clockOffsetSeconds)) {
        error = "--clock-offset wants a number of seconds, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--threads") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      if (!parseInt(v, 1, 1024, n)) {
        error = "--threads wants a number from 1 to 1024, not '" + v + "'";
        return std::nullopt;
      }
      o.threads = static_cast<int>(n);
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

std::string serverTimeBody(int64_t unixMillis) {
  return "{\"result\":\"" + std::to_string(unixMillis) + "\"}";
}

int64_t currentMillis(double offsetSeconds) {
  using namespace std::chrono;
  int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return now + static_cast<int64_t>(std::llround(offsetSeconds * 1000.0));
}

struct Server::Impl {
  Options options;
  httplib::Server http;
  std::atomic<int> listenSocket{-1};
  std::atomic<bool> stopRequested{false};
};

Server::Server(Options options) : impl_(new Impl) {
  impl_->options = std::move(options);
  Impl* impl = impl_;
  if (impl->options.threads > 0) {
    size_t n = static_cast<size_t>(impl->options.threads);
    impl->http.new_task_queue = [n] { return new httplib::ThreadPool(n); };
  }
  // The library's default also sets SO_REUSEPORT, which lets a second server share a busy port
  // silently; keep only SO_REUSEADDR so a taken port is an error.
  impl->http.set_socket_options([impl](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    impl->listenSocket.store(sock);
  });
  // No request here carries a body; don't read a big one into memory just to answer 404.
  impl->http.set_payload_max_length(4096);
  // Clients poll this often; let a connection carry many requests.
  impl->http.set_keep_alive_max_count(100000);
  // Headers and body go out in separate writes; without this, Nagle and delayed ACKs add ~40 ms.
  impl->http.set_tcp_nodelay(true);
  // An idle connection holds a worker and delays a stop by this long.
  impl->http.set_keep_alive_timeout(1);
  impl->http.Get("/game/serverTime", [impl](const httplib::Request&, httplib::Response& res) {
    res.set_content(serverTimeBody(currentMillis(impl->options.clockOffsetSeconds)),
                    "application/json");
  });
}

Server::~Server() {
  delete impl_;
}

bool Server::run(const std::function<void(int port)>& onListening, std::string& error) {
  const Options& o = impl_->options;
  int port = o.port;
  if (o.port == 0) {
    port = impl_->http.bind_to_any_port(o.host);
    if (port < 0) port = -1;
  } else if (!impl_->http.bind_to_port(o.host, o.port)) {
    port = -1;
  }
  if (port <= 0) {
    error = "cannot bind " + o.host + ":" + std::to_string(o.port);
    return false;
  }
  onListening(port);
  // stop() sets the flag before reading the socket, and the socket is stored before this check,
  // so a stop that came before the bind is seen here.
  if (impl_->stopRequested.load()) return true;
  // Returns false when stop() shut the socket; that is the normal way out.
  bool served = impl_->http.listen_after_bind();
  if (!served && !impl_->stopRequested.load()) {
    error = "accept loop failed";
    return false;
  }
  return true;
}

void Server::stop() {
  // Shutting the listening socket down makes the accept loop fail and close it on its own thread;
  // closing it from here would race with that loop. Works before the loop has started as well.
  impl_->stopRequested.store(true);
  int fd = impl_->listenSocket.load();
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

}  // namespace timeserver
