// korvel-timeserver against hostile and careless clients on loopback: header floods, slow and
// idle clients, more connections than event loops. Counts and times are bounded; every wait has
// a safety deadline and none is a timing check.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/timeserver/timeserver_process.h"

using korvel::testing::TimeServerProcess;

namespace {

using namespace std::chrono_literals;

// A raw loopback TCP client.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawClient() { ::close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  // False once the server has closed or reset the connection.
  bool send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }
  // Everything the server sends until it closes the connection (or `limit` passes).
  std::string readToClose(std::chrono::milliseconds limit = 10s) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buf[4096];
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  // Reads until `count` replies have arrived (or `limit` passes).
  std::string readReplies(int count, std::chrono::milliseconds limit = 10s) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buf[4096];
    auto replies = [&] {
      int n = 0;
      for (size_t p = out.find("HTTP/1.1"); p != std::string::npos; p = out.find("HTTP/1.1", p + 1))
        ++n;
      return n;
    };
    while (replies() < count && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  bool closed() const { return closed_; }

 private:
  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
};

long residentKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// One fresh request through libcurl; the HTTP status, or 0 when none came within the bound.
long fetchStatus(const std::string& url) {
  CURL* easy = curl_easy_init();
  std::string body;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, 5L);
  long status = 0;
  if (curl_easy_perform(easy) == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(easy);
  return body.find("\"result\"") == std::string::npos && status == 200 ? 0 : status;
}

const std::string kGet = "GET /game/serverTime HTTP/1.1\r\nHost: x\r\n";

}  // namespace

TEST(TimeServerRequests, LimitsOnTheRequestHeadAndItsTime) {
  TimeServerProcess server({"--port", "0", "--request-timeout", "300"});
  ASSERT_GT(server.port(), 0) << server.output();
  struct Case {
    const char* what;
    std::string bytes;
    const char* status;  // start of the reply; "" = closed without one
  };
  std::string manyHeaders = kGet;
  for (int i = 0; i < 100; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
  const Case cases[] = {
      {"a whole request", kGet + "\r\n", "HTTP/1.1 200"},
      {"two pipelined", kGet + "\r\n" + kGet + "\r\n", "HTTP/1.1 200"},
      {"too many header lines", manyHeaders + "\r\n", "HTTP/1.1 431"},
      {"one huge header", kGet + "X-Big: " + std::string(10000, 'a') + "\r\n\r\n", "HTTP/1.1 431"},
      {"a head that never ends", kGet + "X-Slow: 1\r\n", "HTTP/1.1 408"},
      {"garbage", "\x16\x03\x01 hello\r\n\r\n", "HTTP/1.1 400"},
      {"a body too big", "POST /game/serverTime HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n",
       "HTTP/1.1 413"},
      {"a chunked body", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 501"},
      {"nothing at all", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    if (!c.bytes.empty()) client.send(c.bytes);
    std::string reply = client.readToClose();
    EXPECT_TRUE(client.closed()) << "the server must end the connection within its time limit";
    EXPECT_EQ(reply.rfind(c.status, 0), 0u) << reply.substr(0, 80);
  }
  RawClient pipelined(server.port());
  pipelined.send(kGet + "\r\n" + kGet + "Connection: close\r\n\r\n");
  std::string both = pipelined.readToClose();
  EXPECT_NE(both.find("HTTP/1.1 200", both.find("HTTP/1.1 200") + 1), std::string::npos) << both;
}

TEST(TimeServerLoadThreaded, KeepsAnsweringUnderSlowIdleAndFloodingClients) {
  TimeServerProcess server({"--port", "0", "--threads", "2", "--request-timeout", "1000"});
  ASSERT_GT(server.port(), 0) << server.output();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::string url = server.baseUrl() + "/game/serverTime";
  const long rssBefore = residentKiB(server.pid());

  // 300 idle sockets that never send a byte.
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawClient>(server.port()));

  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  // 20 slow clients, each sending one header line every 100 ms, reconnecting when cut off.
  std::atomic<int> slowCutOff{0};
  for (int i = 0; i < 20; ++i) {
    threads.emplace_back([&] {
      while (!stop.load()) {
        RawClient slow(server.port());
        if (!slow.send(kGet)) continue;
        for (int line = 0; !stop.load() && slow.send("X-Slow: 1\r\n"); ++line)
          std::this_thread::sleep_for(100ms);
        if (!stop.load()) ++slowCutOff;
      }
    });
  }
  // Two clients flooding header lines as fast as they can; each is cut off early.
  std::atomic<size_t> floodSent{0};
  std::atomic<int> floodsCut{0};
  for (int i = 0; i < 2; ++i) {
    threads.emplace_back([&] {
      const std::string lines = [] {
        std::string s;
        for (int n = 0; n < 1000; ++n) s += "X-Flood: aaaaaaaaaaaaaaaaaaaaaaaa\r\n";
        return s;
      }();
      for (int round = 0; round < 5 && !stop.load(); ++round) {
        RawClient flood(server.port());
        flood.send(kGet);
        size_t sent = 0;
        // 64 MiB at most per connection; the server must end it long before.
        while (sent < (64u << 20) && flood.send(lines)) sent += lines.size();
        floodSent += sent;
        if (sent < (64u << 20)) ++floodsCut;
      }
    });
  }

  // Meanwhile fresh requests keep being answered.
  int answered = 0;
  for (int i = 0; i < 40; ++i) {
    if (fetchStatus(url) == 200) ++answered;
    std::this_thread::sleep_for(50ms);
  }
  const long rssDuring = residentKiB(server.pid());
  stop = true;
  for (auto& t : threads) t.join();

  EXPECT_EQ(answered, 40);
  EXPECT_GT(slowCutOff.load(), 0) << "slow clients must hit the request time limit";
  EXPECT_EQ(floodsCut.load(), 10);
  // Memory stays bounded whatever the floods sent (tens of MiB at least).
  EXPECT_LT(rssDuring - rssBefore, 32 * 1024) << "flooded with " << floodSent.load() << " bytes";
  // The idle sockets were closed by their time limit.
  for (auto& c : idle) {
    c->readToClose(3s);
    EXPECT_TRUE(c->closed());
  }
  EXPECT_EQ(fetchStatus(url), 200);
  EXPECT_EQ(server.stop(), 0);
}
