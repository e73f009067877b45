/*
 * Parses the server's command line and runs a small HTTP time service on a few poll-driven event
 * loops. run() opens one non-blocking listening socket that the loops share, while each connection
 * stays with the loop that accepted it. Bytes go from readSome() into the connection's HTTP
 * parser, takeReply() turns a finished request into reply bytes, and writeSome() sends them.
 * Deadlines end slow or idle connections. A stop flag and a pipe tell the loops to finish, and the
 * Server must outlive run().
 */
#include "timeserver/time_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

#include "timeserver/http_connection.h"

namespace timeserver {
namespace {

// Accepts only a whole base-10 number from min to max, and leaves out alone otherwise. errno is
// cleared first because strtol sets it on overflow but never resets it; the check on *end refuses
// trailing text, so "80x" fails.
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
         "[--threads N] [--request-timeout MS]\n"
         "  --host ADDR           address to bind (default 127.0.0.1)\n"
         "  --port N              port to bind, 0 for any free one (default 8080)\n"
         "  --clock-offset S      answer the current time shifted by S seconds\n"
         "  --threads N           event loops serving connections (default 2)\n"
         "  --request-timeout MS  time a client has to send a whole request (default 5000)\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i past it, so the for loop doesn't read it as
    // an option. A leading minus isn't special, so "--clock-offset -5" works. The reference a
    // still names the option when an error is built.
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
    } else if (a == "--request-timeout") {
      long ms = 0;
      if (!value(v)) return std::nullopt;
      if (!parseInt(v, 10, 600000, ms)) {
        error = "--request-timeout wants milliseconds from 10 to 600000, not '" + v + "'";
        return std::nullopt;
      }
      o.requestTimeoutMs = static_cast<int>(ms);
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
  // The offset is rounded to whole milliseconds and may be negative: 1.5 adds 1500, -0.25 takes
  // away 250.
  return now + static_cast<int64_t>(std::llround(offsetSeconds * 1000.0));
}

namespace {

using Clock = std::chrono::steady_clock;

// Connections one event loop serves at once; past that the one nearest its deadline makes room.
constexpr size_t kMaxConnectionsPerLoop = 512;
constexpr int kMaxLoops = 16;
constexpr int kListenBacklog = 512;
// After a reply that ends the connection, what the client still sends is read and dropped for
// a moment, so it sees the reply rather than a reset.
constexpr size_t kMaxDrainBytes = 16u << 20;
constexpr auto kDrainTime = std::chrono::seconds(1);

// out holds one reply at a time and outPos counts the bytes already sent; an empty out means there
// is nothing to send. closeAfterWrite leads to draining once the reply is out. The loop sets fd to
// -1 to mark a connection for removal.
struct Connection {
  int fd = -1;
  HttpConnection http;
  std::string out;
  size_t outPos = 0;
  bool closeAfterWrite = false;
  bool draining = false;
  size_t drained = 0;
  Clock::time_point deadline;
};

void closeFd(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace

struct Server::Impl {
  Options options;
  std::atomic<int> listenFd{-1};
  int wakeRead = -1;
  int wakeWrite = -1;
  std::atomic<bool> stopRequested{false};

  std::chrono::milliseconds requestTimeout() const {
    return std::chrono::milliseconds(options.requestTimeoutMs);
  }

  // One event loop: every connection it holds is served as its bytes come, so a slow or idle
  // client costs a slot, never a worker.
  void loop() {
    std::vector<std::unique_ptr<Connection>> conns;
    std::vector<pollfd> fds;
    const int lfd = listenFd.load();
    char buf[16384];
    while (!stopRequested.load()) {
      Clock::time_point now = Clock::now();
      fds.clear();
      fds.push_back({wakeRead, POLLIN, 0});
      fds.push_back({lfd, POLLIN, 0});
      Clock::time_point nearest = now + std::chrono::seconds(1);
      for (auto& c : conns) {
        short events = c->outPos < c->out.size() ? POLLOUT : POLLIN;
        fds.push_back({c->fd, events, 0});
        nearest = std::min(nearest, c->deadline);
      }
      int wait = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(nearest - now).count());
      // The cast above cuts off part of a millisecond, so one is added: with 0.4 ms left the wait
      // is 1 ms, where 0 would make the loop spin until the deadline.
      int ready = ::poll(fds.data(), fds.size(), std::max(0, wait) + 1);
      if (ready < 0 && errno != EINTR) break;
      // The byte in the pipe is never read, so it stays readable and one write wakes all the
      // loops.
      if (stopRequested.load() || (fds[0].revents & POLLIN)) break;
      now = Clock::now();

      for (size_t i = 0; i < conns.size(); ++i) {
        Connection& c = *conns[i];
        // The pipe and the listening socket come first in fds, so connection i is at i + 2. This
        // holds only while conns keeps its order, so closed connections are just marked here and
        // erased after the pass.
        short rev = fds[i + 2].revents;
        bool keep = true;
        if (rev & (POLLERR | POLLNVAL)) keep = false;
        if (keep && (rev & POLLOUT)) keep = writeSome(c, now);
        if (keep && (rev & (POLLIN | POLLHUP))) keep = readSome(c, buf, sizeof buf, now);
        // writeSome() may have just moved the deadline, so a connection whose reply went out this
        // round is kept. The 408 goes only where no reply is half sent, because it would land in
        // the middle of that reply.
        if (keep && now >= c.deadline) {
          // Out of time: a request cut short is told so, an idle connection just ends.
          if (!c.draining && c.http.midRequest() && c.outPos >= c.out.size()) {
            std::string r = responseBytes(408, "", "", true);
            ssize_t ignored = ::send(c.fd, r.data(), r.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            (void)ignored;
          }
          keep = false;
        }
        if (!keep) {
          closeFd(c.fd);
          c.fd = -1;
        }
      }
      conns.erase(
          std::remove_if(conns.begin(), conns.end(), [](const auto& c) { return c->fd < 0; }),
          conns.end());

      // Accepting comes last because it adds to and evicts from conns, which would break the match
      // with fds.
      if (fds[1].revents & POLLIN) acceptAll(conns, lfd, now);
    }
    for (auto& c : conns) closeFd(c->fd);
  }

  void acceptAll(std::vector<std::unique_ptr<Connection>>& conns, int lfd, Clock::time_point now) {
    for (int n = 0; n < 64; ++n) {
      // Several loops may wake for the same connection; those that come too late get an error from
      // the non-blocking accept and go back to polling.
      int fd = ::accept4(lfd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        // Out of descriptors: the oldest connection gives way, or the next round tries again.
        if ((errno == EMFILE || errno == ENFILE) && !conns.empty()) evictOne(conns);
        return;
      }
      if (conns.size() >= kMaxConnectionsPerLoop) evictOne(conns);
      int yes = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      auto c = std::make_unique<Connection>();
      c->fd = fd;
      c->http = HttpConnection(options.limits);
      c->deadline = now + requestTimeout();
      conns.push_back(std::move(c));
    }
  }

  // The connection nearest its deadline (idle ones are near theirs too) is closed to make room.
  static void evictOne(std::vector<std::unique_ptr<Connection>>& conns) {
    auto it = std::min_element(conns.begin(), conns.end(), [](const auto& a, const auto& b) {
      return a->deadline < b->deadline;
    });
    closeFd((*it)->fd);
    conns.erase(it);
  }

  bool readSome(Connection& c, char* buf, size_t size, Clock::time_point now) {
    if (c.draining) {
      ssize_t n = ::recv(c.fd, buf, size, 0);
      if (n > 0) c.drained += static_cast<size_t>(n);
      // While draining, bytes are only counted: the connection stays until the client ends, the
      // total reaches kMaxDrainBytes or the deadline passes.
      return n > 0 ? c.drained < kMaxDrainBytes : (n < 0 && (errno == EAGAIN || errno == EINTR));
    }
    size_t room = c.http.room();
    if (room == 0) return true;  // a reply is on its way; the rest waits in the socket
    ssize_t n = ::recv(c.fd, buf, std::min(room, size), 0);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    c.http.received(buf, static_cast<size_t>(n));
    takeReply(c);
    return writeSome(c, now);
  }

  // Does nothing while a reply is unsent or the connection is closing, so replies go out one after
  // another and none follows the last one.
  void takeReply(Connection& c) {
    if (c.outPos < c.out.size() || c.closeAfterWrite) return;
    std::optional<Reply> r =
        c.http.next([this] { return serverTimeBody(currentMillis(options.clockOffsetSeconds)); });
    if (!r) return;
    c.out = std::move(r->bytes);
    c.outPos = 0;
    c.closeAfterWrite = r->close;
  }

  // Sends until the reply is out or the socket is full. A full socket returns true with outPos at
  // the first unsent byte, and the loop calls again on POLLOUT. MSG_NOSIGNAL makes a closed peer
  // an error here rather than a SIGPIPE that ends the process.
  bool writeSome(Connection& c, Clock::time_point now) {
    while (c.outPos < c.out.size()) {
      ssize_t n = ::send(c.fd, c.out.data() + c.outPos, c.out.size() - c.outPos,
                         MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
      c.outPos += static_cast<size_t>(n);
    }
    // Reached after a read that didn't complete a request. The deadline stays as it was, so a
    // client sending a byte at a time can't extend its limit.
    if (c.out.empty()) return true;
    c.out.clear();
    c.outPos = 0;
    if (c.closeAfterWrite) {
      ::shutdown(c.fd, SHUT_WR);
      c.draining = true;
      c.deadline = now + std::min<Clock::duration>(kDrainTime, requestTimeout());
      return true;
    }
    // The next request on this connection has a time limit of its own; one already waiting in
    // the buffer (pipelined) is answered at once.
    c.deadline = now + requestTimeout();
    takeReply(c);
    if (c.outPos < c.out.size()) return writeSome(c, now);
    return true;
  }
};

Server::Server(Options options) : impl_(new Impl) {
  impl_->options = std::move(options);
  int pipefd[2];
  // Made here rather than in run() so that a stop() before run() leaves its byte for the loops to
  // find. Non-blocking, so repeated calls to stop() can't hang on a full pipe. On failure wakeRead
  // stays -1, which run() reports.
  if (::pipe2(pipefd, O_CLOEXEC | O_NONBLOCK) == 0) {
    impl_->wakeRead = pipefd[0];
    impl_->wakeWrite = pipefd[1];
  }
}

Server::~Server() {
  closeFd(impl_->listenFd.load());
  closeFd(impl_->wakeRead);
  closeFd(impl_->wakeWrite);
  delete impl_;
}

namespace {

// Binds `host`:`port` (0 = any free port); the socket, or -1 with `error` set.
int bindListening(const std::string& host, int port, int& boundPort, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || !list) {
    error = "cannot bind " + host + ":" + service;
    return -1;
  }
  int fd = -1;
  // A host name may give several addresses; the first one that binds and listens is used, and fd
  // is back to -1 after each failure.
  for (addrinfo* a = list; a; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // SO_REUSEADDR only: with SO_REUSEPORT a second server would share a busy port silently.
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, kListenBacklog) == 0) break;
    ::close(fd);
    fd = -1;
  }
  ::freeaddrinfo(list);
  if (fd < 0) {
    error = "cannot bind " + host + ":" + service;
    return -1;
  }
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  boundPort = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                         : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
  return fd;
}

}  // namespace

bool Server::run(const std::function<void(int port)>& onListening, std::string& error) {
  const Options& o = impl_->options;
  if (impl_->wakeRead < 0) {
    error = "cannot create the stop pipe";
    return false;
  }
  int port = 0;
  int fd = bindListening(o.host, o.port, port, error);
  if (fd < 0) return false;
  impl_->listenFd.store(fd);
  // The socket is already listening, so a client that connects from within this callback waits in
  // the backlog until a loop accepts it.
  onListening(port);
  // 0 threads means 2 loops, and 100 is cut to 16. The calling thread runs one of them, so 2 loops
  // start one extra thread.
  const int loops = std::clamp(o.threads > 0 ? o.threads : 2, 1, kMaxLoops);
  std::vector<std::thread> threads;
  for (int i = 1; i < loops; ++i) threads.emplace_back([this] { impl_->loop(); });
  impl_->loop();
  for (auto& t : threads) t.join();
  return true;
}

// Neither the flag nor the pipe's byte is cleared, so a stopped Server can't serve again.
void Server::stop() {
  // Safe from any thread and from before run(): the loops see the flag or the pipe.
  impl_->stopRequested.store(true);
  if (impl_->wakeWrite >= 0) {
    char b = 1;
    ssize_t ignored = ::write(impl_->wakeWrite, &b, 1);
    (void)ignored;
  }
}

}  // namespace timeserver
