/*
 * Tests the comparison of the device's clock with a server's time, mostly through real HTTP on the
 * loopback address. A check asks the host about the network, sends a request to the configured
 * address and holds the reply until responses are dispatched on the test's thread. The callback
 * then gets 0 for no usable answer, 1 when the clocks are less than 300 seconds apart, and 2
 * otherwise. The client, bridge and clock belong to the shared Director, and the address and time
 * limit outlive a test as well, so the fixture puts them in order around each one.
 */
#include "game/services/device_time_checker.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/http_client.h"
#include "engine/testing/harness.h"
#include "game/services/host_class_names.h"
#include "game/services/server_config.h"
#include "tests/timeserver/timeserver_process.h"

namespace {

// In whole seconds. The replies carry milliseconds, made by appending three digits to this
// number's text.
constexpr int64_t kServerSeconds = 1700000000;

// A loopback server whose reply the test sets; "hang" holds the request until released.
class ScriptedServer {
 public:
  // The handler runs on the server's threads while the test changes the reply from its own, so
  // everything it reads is guarded by mutex_.
  ScriptedServer() {
    server_.Get("/game/serverTime", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++requests_;
      if (hang_) {
        // Waiting gives the mutex up, so release() and requests() can still get in. The condition
        // is tested first, so a release that came earlier isn't missed.
        changed_.wait(lock, [this] { return released_; });
        return;
      }
      if (endless_) {
        // The provider is asked for more for as long as the connection takes it. A failed write,
        // as when the client hangs up, returns false and ends the reply.
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
          static const std::string chunk(64 * 1024, '[');
          return sink.write(chunk.data(), chunk.size());
        });
        return;
      }
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    // One request per connection: a connection the client keeps open would delay stop().
    server_.set_keep_alive_max_count(1);
    // Binding happens before the thread starts, so port_ is known and never written while another
    // thread reads it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost when it comes before the accept loop runs: wait for the loop.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptedServer() {
    // The order matters: a handler still held in hang mode would keep the server's threads busy
    // and join() waiting, so it is let go first.
    release();
    server_.stop();
    thread_.join();
  }
  void reply(int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  // Takes effect for requests that arrive afterwards, so it has to be called before the check
  // starts.
  void hang() {
    std::lock_guard<std::mutex> lock(mutex_);
    hang_ = true;
  }
  // A reply body that never ends.
  void endless(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    endless_ = on;
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Never set back to false: once released, a server doesn't hold a request again.
    released_ = true;
    changed_.notify_all();
  }
  int requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The count goes up when a request arrives, before any reply, so held requests are included.
    return requests_;
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int status_ = 200;
  std::string body_;
  bool hang_ = false;
  bool endless_ = false;
  bool released_ = false;
  int requests_ = 0;
};

// A loopback port bound but not listening: connections are refused.
class RefusingPort {
 public:
  // The address is zeroed, so port 0 lets the system pick a free one, and getsockname() then tells
  // which. The socket stays open for the object's life, which keeps other programs from taking the
  // port.
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    // The system reports the port in network byte order, so it is converted before it goes into
    // the URL.
    port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Fresh engine services per test: an HTTP client, a host whose network state the test sets, and
// a settable device clock.
class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* director = engine::Director::getInstance();
    // Services left by an earlier test go first; the three set below then start without pending
    // requests, host methods or clock offsets.
    director->resetServices();
    director->setHttpClient(std::make_unique<engine::HttpClient>());
    auto bridge = std::make_unique<engine::HostBridge>();
    bridge->registerMethod(korvel::bridge::kAppActivityClass, "isNetworkConnected", "()Z",
                           [this](const std::vector<engine::HostValue>&) {
                             // Read at the time of each call, so a test can go offline between two
                             // checks without registering the method again.
                             return engine::HostValue(online_.load());
                           });
    director->setHostBridge(std::move(bridge));
    director->setClock(std::make_unique<engine::Clock>());
    // The checker is a single shared instance, and one test shortens its limit to a second.
    DeviceTimeChecker::getInstance()->setTotalTimeoutSeconds(
        DeviceTimeChecker::kDefaultTotalTimeoutSeconds);
  }
  void TearDown() override {
    // Drops the address of a server that no longer exists once the test is over.
    ServerConfig::setBaseUrl("");
    engine::Director::getInstance()->resetServices();
  }

  void setDeviceClock(double unixSeconds) {
    engine::Director::getInstance()->getClock()->set(unixSeconds);
  }
  engine::HttpClient* http() { return engine::Director::getInstance()->getHttpClient(); }

  // Runs frames until `count` results arrived (or a generous safety bound passes).
  void pumpUntil(const std::vector<int>& results, size_t count) {
    // Callbacks run inside dispatchResponses() on this thread, so the results need no lock. The
    // deadline turns a lost answer into a failed expectation instead of an endless loop.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (results.size() < count && std::chrono::steady_clock::now() < deadline) {
      http()->dispatchResponses();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // One check against `baseUrl`; the result, or -1 when none came.
  int checkOnce(const std::string& baseUrl) {
    // A refused address would leave the previous one in force, and the check would then ask the
    // wrong server.
    EXPECT_TRUE(ServerConfig::setBaseUrl(baseUrl));
    std::vector<int> results;
    DeviceTimeChecker::getInstance()->check(
        [&](DeviceTimeCheckerResult r) { results.push_back(r); });
    pumpUntil(results, 1);
    // Nothing more may come for this check.
    http()->dispatchResponses();
    EXPECT_LE(results.size(), 1u);
    return results.empty() ? -1 : results.front();
  }

  // Atomic because the host method may read it while a test changes it.
  std::atomic<bool> online_{true};
};

// Wraps the text as a JSON string: reply("42") gives {"result":"42"}. Cases with a bare number or
// another type spell out their body instead.
std::string reply(const std::string& result) {
  return "{\"result\":\"" + result + "\"}";
}

}  // namespace

TEST(DeviceTimeCheckerParse, SignedDecimalTextSaturatesAndRejectsTheRest) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* text;
    int64_t millis;
  };
  // Values past either end stop at the limit: 9223372036854775808 is one too many and gives the
  // maximum. The text must still be read to its end, since the 30 digits followed by an x give 0.
  // Spaces, points, exponents and hexadecimal aren't accepted, so a result of 0 can mean either
  // "0" or unreadable text.
  const Case cases[] = {
      {"1700000000123", 1700000000123},
      {"0", 0},
      {"-1500", -1500},
      {"+42", 42},
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"-9223372036854775808", kMin},
      {"-9223372036854775809", kMin},
      {"123456789012345678901234567890", kMax},
      {"-123456789012345678901234567890", kMin},
      {"123456789012345678901234567890x", 0},
      {"", 0},
      {"-", 0},
      {"soon", 0},
      {"17e11", 0},
      {" 1700000000123", 0},
      {"1700000000123 ", 0},
      {"1700000000.123", 0},
      {"0x10", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceTimeChecker::parseMillis(c.text), c.millis) << '"' << c.text << '"';
  }
}

// Every reply goes through a real HTTP exchange with a server that answers as told.
TEST_F(CheckerTest, RepliesAndClocksThreaded) {
  ScriptedServer server;
  const std::string exact = std::to_string(kServerSeconds) + "000";
  // Together with a device 300 seconds ahead this shows that the server's milliseconds are cut
  // off. Cutting gives a difference of 300 and the answer 2, while rounding up would give 299 and
  // the answer 1.
  const std::string remainder = std::to_string(kServerSeconds) + "999";
  struct Case {
    const char* what;
    int status;
    std::string body;
    double deviceShift;  // device clock minus the server's whole seconds
    int expected;
  };
  // The split between 0 and 2 is deliberate: a reply without a usable "result" is no answer, but
  // text that can't be read counts as time 0, about 1.7 billion seconds away, and so as a wrong
  // clock. A device 299.9 seconds ahead still passes, because its fraction is dropped and 299 is
  // below the limit.
  const Case cases[] = {
      {"same time", 200, reply(exact), 0, 1},
      {"299 s ahead", 200, reply(exact), 299, 1},
      {"300 s ahead", 200, reply(exact), 300, 2},
      {"299 s behind", 200, reply(exact), -299, 1},
      {"300 s behind", 200, reply(exact), -300, 2},
      {"ms remainder is dropped, 300 s ahead", 200, reply(remainder), 300, 2},
      {"ms remainder is dropped, 299 s behind", 200, reply(remainder), -299, 1},
      {"device fraction is dropped", 200, reply(exact), 299.9, 1},
      {"invalid JSON", 200, "{\"result\":", 0, 0},
      {"empty body", 200, "", 0, 0},
      {"not an object", 200, "[\"" + exact + "\"]", 0, 0},
      {"no result", 200, "{\"time\":\"" + exact + "\"}", 0, 0},
      {"null result", 200, "{\"result\":null}", 0, 0},
      {"boolean result", 200, "{\"result\":true}", 0, 0},
      {"fractional number", 200, "{\"result\":1.7e12}", 0, 0},
      {"integer number is read", 200, "{\"result\":" + exact + "}", 0, 1},
      {"integer number, 300 s ahead", 200, "{\"result\":" + exact + "}", 300, 2},
      {"non-numeric text reads as 0", 200, reply("soon"), 0, 2},
      {"empty text reads as 0", 200, reply(""), 0, 2},
      {"negative", 200, reply("-" + exact), 0, 2},
      {"30 digits", 200, reply("123456789012345678901234567890"), 0, 2},
      {"30 digits negative", 200, reply("-123456789012345678901234567890"), 0, 2},
      {"huge unsigned number", 200, "{\"result\":18446744073709551615}", 0, 2},
      {"text after the JSON", 200, reply(exact) + "garbage", 0, 0},
      {"not found", 404, reply(exact), 0, 0},
      {"server error", 500, reply(exact), 0, 0},
      {"no content", 204, "", 0, 0},
      // Hostile replies: each is no answer, and the game goes on.
      {"300,000 nested brackets", 200, std::string(300000, '['), 0, 0},
      {"a valid reply padded past the size cap", 200,
       "{\"result\":\"" + exact + "\"" + std::string(8192, ' ') + "}", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.reply(c.status, c.body);
    // The clock is set just before each check, so the shift holds but for the moment the exchange
    // takes.
    setDeviceClock(static_cast<double>(kServerSeconds) + c.deviceShift);
    EXPECT_EQ(checkOnce(server.baseUrl()), c.expected);
  }
  SCOPED_TRACE("a reply that never ends");
  // Comes last because this mode overrides the scripted status and body. The check has to give up
  // by itself, as the reply has no end to wait for.
  server.endless(true);
  EXPECT_EQ(checkOnce(server.baseUrl()), 0);
}

TEST(DeviceTimeCheckerParse, NestingDeeperThanAnyStackIsNoAnswer) {
  // Within the size cap or not, the parser holds its own stack.
  for (size_t depth : {size_t{1000}, size_t{300000}, size_t{3000000}}) {
    SCOPED_TRACE(depth);
    // Calls the evaluation directly, without HTTP, so the depth reaches the parser without going
    // through the client first.
    EXPECT_EQ(DeviceTimeChecker::evaluateReply(std::string(depth, '['), kServerSeconds), 0);
    // The brackets are balanced here, so the text is complete JSON and can't be turned down merely
    // for ending too early. Its result is an array, which is no answer at any depth.
    std::string nested = "{\"result\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    EXPECT_EQ(DeviceTimeChecker::evaluateReply(nested, kServerSeconds), 0);
  }
}

TEST_F(CheckerTest, AgainstTheRealTimeServerThreaded) {
  struct Case {
    // Kept as text because it is passed to the server process as a command-line argument.
    const char* serverOffset;
    double deviceOffset;
    double virtualDays;  // a headless run's virtual clock stepped this far ahead before the check
    int expected;
  };
  // The rows with 3 virtual days expect the same answers as without them: simulated time must not
  // count as a wrong clock, while a real offset of an hour still does. With a 200 second offset
  // the answer stays 1 either way.
  const Case cases[] = {
      {"0", 0, 0, 1},     {"0", 200, 0, 1},   {"0", -200, 0, 1},  {"3600", 0, 0, 2},
      {"-3600", 0, 0, 2}, {"0", -3600, 0, 2}, {"0", 0, 3, 1},     {"0", 200, 3, 1},
      {"0", 3600, 3, 2},  {"0", -3600, 3, 2}, {"-3600", 0, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("server ") + c.serverOffset + ", device " +
                 std::to_string(c.deviceOffset) + ", virtual days " +
                 std::to_string(c.virtualDays));
    // Port 0 lets the process choose a free port, which is read back on the next line; anything
    // not above 0 means it didn't start.
    korvel::testing::TimeServerProcess server({"--port", "0", "--clock-offset", c.serverOffset});
    ASSERT_GT(server.port(), 0) << server.output();
    auto* director = engine::Director::getInstance();
    // A new clock for each case, since the offset and the virtual days would otherwise carry over.
    director->setClock(std::make_unique<engine::Clock>());
    engine::Clock* clock = director->getClock();
    clock->setOffset(c.deviceOffset);
    if (c.virtualDays > 0) {
      clock->setVirtual(true);
      // Three days make 259200 steps of one second. The assertion below asks for 3 * 86000 =
      // 258000, which leaves some slack while still proving that the virtual time is kept out of
      // checkableNow().
      const int steps = static_cast<int>(c.virtualDays * 24 * 60 * 60);
      for (int i = 0; i < steps; ++i) clock->advance(1.0);
      // The game's rules see the simulated days.
      ASSERT_GE(clock->now() - clock->checkableNow(), static_cast<int64_t>(c.virtualDays * 86000));
    }
    EXPECT_EQ(checkOnce(server.baseUrl()), c.expected);
  }
}

TEST_F(CheckerTest, AnswerIsAnnouncedOnStandardOutputThreaded) {
  ScriptedServer server;
  server.reply(200, reply(std::to_string(kServerSeconds) + "000"));
  setDeviceClock(kServerSeconds);
  ::testing::internal::CaptureStdout();
  int result = checkOnce(server.baseUrl());
  // The capture ends before this test's own expectations, so their messages reach the real output.
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 1);
  EXPECT_NE(out.find("Http response,dump data:"), std::string::npos) << out;
  // The last answer can also be read from the checker after the callback has run.
  EXPECT_EQ(DeviceTimeChecker::getInstance()->getLastResult(), 1);
}

TEST_F(CheckerTest, OfflineAnswersAtOnceWithoutARequestThreaded) {
  ScriptedServer server;
  server.reply(200, reply(std::to_string(kServerSeconds) + "000"));
  setDeviceClock(kServerSeconds);
  ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
  // Offline, and a host that lacks the method altogether, both count as no network.
  for (bool removeMethod : {false, true}) {
    SCOPED_TRACE(removeMethod);
    online_ = false;
    if (removeMethod) {
      engine::Director::getInstance()->getHostBridge()->unregisterMethod(
          korvel::bridge::kAppActivityClass, "isNetworkConnected", "()Z");
      // Back online for the second round, so that a 0 can come only from the missing method and
      // not from the flag.
      online_ = true;
    }
    std::vector<int> results;
    DeviceTimeChecker::getInstance()->check(
        [&](DeviceTimeCheckerResult r) { results.push_back(r); });
    // No frame is run in between: offline, the callback has already been called when check()
    // returns. It is fatal because the first entry is read next.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(http()->pendingCount(), 0u);
  }
  // Stands after the loop and so covers both rounds: neither may have reached the server.
  EXPECT_EQ(server.requests(), 0);
}

TEST_F(CheckerTest, TransportFailuresGiveNoAnswerThreaded) {
  setDeviceClock(kServerSeconds);
  {
    SCOPED_TRACE("connection refused");
    // Must live until the check is over, as closing the socket would free the port for others.
    RefusingPort refusing;
    EXPECT_EQ(checkOnce(refusing.baseUrl()), 0);
  }
  {
    SCOPED_TRACE("accepts and never answers");
    ScriptedServer server;
    server.hang();
    // Shortens the wait for this case; SetUp restores the default for the next test.
    DeviceTimeChecker::getInstance()->setTotalTimeoutSeconds(1);
    EXPECT_EQ(checkOnce(server.baseUrl()), 0);
    // Shows that the request did arrive, so the 0 comes from the time limit and not from a failed
    // connection.
    EXPECT_EQ(server.requests(), 1);
  }
}

TEST_F(CheckerTest, HttpsRefusesAnUntrustedCertificateThreaded) {
  // A self-signed certificate for 127.0.0.1: certificate checking must turn it away before any
  // request is made.
  engine::testing::TempDir dir;
  std::string key = dir.path() + "key.pem", cert = dir.path() + "cert.pem";
  std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
      "-nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
      "-keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  // Needs the openssl program on the machine; without it the test fails here and not later with a
  // misleading result.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  // Raised on a server thread and read by the test, hence atomic.
  std::atomic<int> requests{0};
  server.Get("/game/serverTime", [&](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.set_content(reply(std::to_string(kServerSeconds) + "000"), "application/json");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  setDeviceClock(kServerSeconds);
  EXPECT_EQ(checkOnce("https://127.0.0.1:" + std::to_string(port)), 0);
  // The 0 alone could come from other failures; that the handler never ran shows the client
  // stopped at the handshake.
  EXPECT_EQ(requests.load(), 0);
  server.stop();
  thread.join();
}

TEST_F(CheckerTest, EachCheckInFlightAnswersItsOwnCallbackOnceThreaded) {
  // Two callers asking at once (a development button and the login bonus) must each be answered
  // once: handing both answers to the second caller would grant its reward twice.
  ScriptedServer server;
  server.reply(200, reply(std::to_string(kServerSeconds) + "000"));
  setDeviceClock(kServerSeconds);
  ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
  // The third list exists for the wait: pumpUntil watches a single list, and the two answers may
  // come in either order.
  std::vector<int> first, second, all;
  DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult r) {
    first.push_back(r);
    all.push_back(r);
  });
  DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult r) {
    second.push_back(r);
    all.push_back(r);
  });
  pumpUntil(all, 2);
  // A third answer would show up during a few more frames.
  for (int i = 0; i < 20; ++i) {
    // Keeps dispatching for about 40 ms after both answers are in.
    http()->dispatchResponses();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(first, std::vector<int>{1});
  EXPECT_EQ(second, std::vector<int>{1});
  // Two requests show that the second check is neither merged with the first nor dropped.
  EXPECT_EQ(server.requests(), 2);
}

TEST_F(CheckerTest, OfflineAndOnlineChecksKeepTheirOwnCallbacksThreaded) {
  ScriptedServer server;
  // A server 1000 seconds ahead makes the online answer 2, which can't be confused with the 0 of
  // the offline check.
  server.reply(200, reply(std::to_string(kServerSeconds + 1000) + "000"));
  setDeviceClock(kServerSeconds);
  ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
  std::vector<int> online, offline;
  DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult r) { online.push_back(r); });
  // The network is asked about when a check starts, so the first check is already on its way and
  // isn't affected. Its reply waits for pumpUntil, which leaves the lists untouched until then.
  online_ = false;
  DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult r) { offline.push_back(r); });
  EXPECT_EQ(offline, std::vector<int>{0}) << "answered at once";
  pumpUntil(online, 1);
  EXPECT_EQ(online, std::vector<int>{2}) << "the reply in flight still reaches its own caller";
  EXPECT_EQ(offline, std::vector<int>{0});
}

TEST_F(CheckerTest, ACallbackMayStartTheNextCheckThreaded) {
  // The stored callback is replaced while it runs; it must not be destroyed under itself.
  ScriptedServer server;
  server.reply(200, reply(std::to_string(kServerSeconds) + "000"));
  setDeviceClock(kServerSeconds);
  ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
  std::vector<int> results;
  std::string captured(64, 'x');  // makes the first callback's state heap-allocated
  // The lambda keeps its own copy of the string and reads it after starting the next check. If
  // that check destroyed the running callback, the size would be read from freed memory.
  DeviceTimeChecker::getInstance()->check([&, captured](DeviceTimeCheckerResult r) {
    DeviceTimeChecker::getInstance()->check(
        [&](DeviceTimeCheckerResult again) { results.push_back(10 + again); });
    results.push_back(static_cast<int>(captured.size()) + r);
  });
  pumpUntil(results, 2);
  // The outer callback adds 64 + 1 = 65 first; the inner answer, 10 + 1 = 11, can only come with a
  // later dispatch.
  EXPECT_EQ(results, (std::vector<int>{65, 11}));
}

TEST(DeviceTimeCheckerFrameThreaded, TheAnswerComesWithAFrameOnTheMainThread) {
  engine::testing::HarnessOptions options;
  // This test uses the whole engine harness in place of the fixture, so it registers the network
  // method, sets the clock and clears the address itself.
  options.setUpFiles = false;
  engine::testing::Harness harness(options);
  auto* director = engine::Director::getInstance();
  director->getHostBridge()->registerMethod(
      korvel::bridge::kAppActivityClass, "isNetworkConnected", "()Z",
      [](const std::vector<engine::HostValue>&) { return engine::HostValue(true); });
  ScriptedServer server;
  server.reply(200, reply(std::to_string(kServerSeconds) + "000"));
  director->getClock()->set(kServerSeconds);
  ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> results;
  // Only ever turns from true to false, so a single delivery on another thread is enough to fail.
  bool onMainThread = true;
  DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult r) {
    onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    results.push_back(r);
  });
  // The exchange finishes meanwhile, but nothing is delivered between frames.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (server.requests() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The server counts a request before it replies, so the client gets a moment to receive the
  // answer. The results must still be empty, because no frame has run.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(results.empty());
  while (results.empty() && std::chrono::steady_clock::now() < deadline) {
    // Only whole frames are stepped here, with no direct dispatch, which proves that the engine's
    // own loop delivers the answer.
    harness.stepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(results, std::vector<int>{1});
  EXPECT_TRUE(onMainThread);
  ServerConfig::setBaseUrl("");
}

TEST(ServerConfigTest, OverridesAndRefusedAddresses) {
  ServerConfig::setBaseUrl("");
  // With neither an override nor the variable, the address comes from the build setting, which is
  // kept for the comparison at the end.
  unsetenv("KORVEL_SERVER");
  std::string built = ServerConfig::getBaseUrl();
  EXPECT_TRUE(ServerConfig::isValidBaseUrl(built)) << built;

  // A trailing slash is cut off, so that paths starting with one can simply be appended.
  setenv("KORVEL_SERVER", "http://127.0.0.1:9/", 1);
  EXPECT_EQ(ServerConfig::getBaseUrl(), "http://127.0.0.1:9");
  // A set address takes precedence over the variable, which still holds the other one. Its path is
  // kept: /api and /game/serverTime join to /api/game/serverTime.
  EXPECT_TRUE(ServerConfig::setBaseUrl("https://time.example.org:8443/api/"));
  EXPECT_EQ(ServerConfig::urlFor("/game/serverTime"),
            "https://time.example.org:8443/api/game/serverTime");

  // Covers other schemes, a missing host, spaces and line breaks, a query, a fragment, a user name
  // and malformed separators.
  const char* refused[] = {
      "file:///etc/passwd", "ftp://host",    "http://",     "http:///path",     "http://:80",
      "http://h ost",       "http://h/?x=1", "http://h/#f", "http://user@h",    "http://h\n/x",
      "gopher://h",         "HTTP//h",       "http:\\\\h",  "javascript:alert",
  };
  for (const char* url : refused) {
    EXPECT_FALSE(ServerConfig::setBaseUrl(url)) << url;
    // A refused address changes nothing: the last accepted one stays in force.
    EXPECT_EQ(ServerConfig::getBaseUrl(), "https://time.example.org:8443/api") << url;
  }
  // A bad environment value falls back to the build setting.
  ServerConfig::setBaseUrl("");
  setenv("KORVEL_SERVER", "file:///etc/passwd", 1);
  EXPECT_EQ(ServerConfig::getBaseUrl(), built);
  // The variable belongs to the whole process and would otherwise reach the tests that run later.
  unsetenv("KORVEL_SERVER");
}
