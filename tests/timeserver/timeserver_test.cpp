/*
 * Runs the time server as a real process and checks it from outside: its HTTP answers, its command
 * line, the address it binds and how it ends. A typical test starts a TimeServerProcess, takes a
 * port above 0 as proof that it listens, sends requests and judges the reply, the output or the
 * exit status. Time answers must lie between two readings of the local clock, taken before and
 * after the request. Exit statuses follow main: 2 for bad options, 1 for a failed bind, 0 after a
 * stop signal.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "tests/timeserver/timeserver_process.h"

using korvel::testing::TimeServerProcess;

namespace {

int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The millisecond value of a reply, or -1 when the body is not exactly {"result":"<digits>"}.
int64_t resultOf(const std::string& body) {
  // At most 18 digits keeps stoll within int64_t, whose largest value has 19, so it cannot throw.
  // The static regex is built once and then only read, which lets the client threads further down
  // share it.
  static const std::regex shape(R"re(^\{"result":"(-?[0-9]{1,18})"\}$)re");
  std::smatch m;
  if (!std::regex_match(body, m, shape)) return -1;
  return std::stoll(m[1]);
}

}  // namespace

TEST(TimeServer, AnswersTheCurrentTimeInMilliseconds) {
  TimeServerProcess server;
  ASSERT_GT(server.port(), 0) << server.output();
  httplib::Client client("127.0.0.1", server.port());
  int64_t before = nowMillis();
  auto res = client.Get("/game/serverTime");
  int64_t after = nowMillis();
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  int64_t ms = resultOf(res->body);
  // Both bounds are inclusive, as a fast request can have before, ms and after in one millisecond.
  // A wall clock set back during the request can break the check.
  EXPECT_GE(ms, before) << res->body;
  EXPECT_LE(ms, after) << res->body;
}

TEST(TimeServer, ClockOffsetShiftsTheAnswer) {
  struct Case {
    const char* offset;
    int64_t shiftMs;
  };
  // Offsets are in seconds and shifts in milliseconds: -300.5 gives -300500 and 0.001 gives 1, so
  // fractions must survive down to one millisecond.
  for (const Case& c : {Case{"3600", 3600000}, Case{"-300.5", -300500}, Case{"0.001", 1}}) {
    SCOPED_TRACE(c.offset);
    TimeServerProcess server({"--port", "0", "--clock-offset", c.offset});
    ASSERT_GT(server.port(), 0) << server.output();
    httplib::Client client("127.0.0.1", server.port());
    int64_t before = nowMillis();
    auto res = client.Get("/game/serverTime");
    int64_t after = nowMillis();
    ASSERT_TRUE(res);
    int64_t ms = resultOf(res->body);
    EXPECT_GE(ms, before + c.shiftMs) << res->body;
    EXPECT_LE(ms, after + c.shiftMs) << res->body;
  }
}

TEST(TimeServer, EverythingElseIsNotFound) {
  TimeServerProcess server;
  ASSERT_GT(server.port(), 0) << server.output();
  httplib::Client client("127.0.0.1", server.port());
  struct Case {
    const char* method;
    const char* path;
  };
  const Case cases[] = {
      {"GET", "/"},
      {"GET", "/game"},
      {"GET", "/game/servertime"},
      {"GET", "/game/serverTime/"},
      {"GET", "/game/serverTime/x"},
      {"GET", "/x/game/serverTime"},
      {"POST", "/game/serverTime"},
      {"PUT", "/game/serverTime"},
      {"DELETE", "/game/serverTime"},
      {"PATCH", "/game/serverTime"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    httplib::Result res{nullptr, httplib::Error::Unknown};
    std::string m = c.method;
    if (m == "GET") res = client.Get(c.path);
    if (m == "POST") res = client.Post(c.path, "{}", "application/json");
    if (m == "PUT") res = client.Put(c.path, "{}", "application/json");
    if (m == "DELETE") res = client.Delete(c.path);
    if (m == "PATCH") res = client.Patch(c.path, "{}", "application/json");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(resultOf(res->body), -1) << res->body;
  }
  // A big body is refused without being read, and the server carries on.
  auto big = client.Post("/game/serverTime", std::string(8 << 20, 'x'), "text/plain");
  // 8 << 20 is 8388608 bytes, far over the parser's default maxBody of 4096. The client must get
  // the reply itself: closing a TCP socket with unread input can reset the connection and lose the
  // 413.
  ASSERT_TRUE(big) << httplib::to_string(big.error());
  EXPECT_EQ(big->status, 413);
  auto after = client.Get("/game/serverTime");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 200);
}

TEST(TimeServer, BadCommandLinesExitWithUsage) {
  // 70000 is above the highest port, 65535. 1e300 does read as a floating-point number, but as
  // milliseconds it is far past int64_t.
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "abc"},
      {"--port", "70000"},
      {"--port", "-1"},
      {"--port"},
      {"--bogus"},
      {"--clock-offset", "soon"},
      {"--clock-offset", "nan"},
      {"--threads", "0"},
      {"--host", ""},
      {"--port", "0", "extra"},
      {"--clock-offset", "1e300"},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    TimeServerProcess server(args);
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(server.waitExit(), 2);
    EXPECT_NE(server.output().find("usage:"), std::string::npos) << server.output();
  }
}

TEST(TimeServer, PortInUseOrBadHostFails) {
  TimeServerProcess first;
  ASSERT_GT(first.port(), 0) << first.output();
  // The first case asks for the port that first still holds; the second has an octet above 255.
  // Both must get past option parsing and fail in run(), hence status 1 and not 2.
  const std::vector<std::vector<std::string>> cases = {
      {"--port", std::to_string(first.port())},
      {"--port", "0", "--host", "256.0.0.1"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    TimeServerProcess second(args);
    EXPECT_EQ(second.port(), 0);
    // main joins its signal thread before returning, so an exit here also shows that the thread
    // was released after the failed bind.
    EXPECT_EQ(second.waitExit(), 1);
    EXPECT_NE(second.output().find("cannot bind"), std::string::npos) << second.output();
  }
}

TEST(TimeServer, BindsOnlyTheAddressItIsGiven) {
  // Every 127.x address reaches this machine, so a server bound to all addresses would answer on
  // both of these; each must answer only on its own.
  struct Case {
    std::vector<std::string> args;
    bool onFirst;
    bool onSecond;
  };
  const Case cases[] = {
      {{"--port", "0"}, true, false},
      {{"--port", "0", "--host", "127.0.0.2"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size());
    TimeServerProcess server(c.args);
    ASSERT_GT(server.port(), 0) << server.output();
    httplib::Client first("127.0.0.1", server.port());
    httplib::Client second("127.0.0.2", server.port());
    first.set_connection_timeout(2);
    second.set_connection_timeout(2);
    // A Result is true for any reply, whatever its status, so this tests only whether the address
    // answers.
    EXPECT_EQ(static_cast<bool>(first.Get("/game/serverTime")), c.onFirst);
    EXPECT_EQ(static_cast<bool>(second.Get("/game/serverTime")), c.onSecond);
  }
}

TEST(TimeServer, StopsCleanlyOnTerminationSignals) {
  // Straight after the port line (the accept loop may not have started yet), and with an idle
  // keep-alive connection open.
  for (int sig : {SIGTERM, SIGINT}) {
    for (bool withConnection : {false, true}) {
      SCOPED_TRACE(std::to_string(sig) + (withConnection ? " with a connection" : " at once"));
      TimeServerProcess server;
      ASSERT_GT(server.port(), 0) << server.output();
      httplib::Client client("127.0.0.1", server.port());
      // Without this httplib closes the connection after the reply, and none would be left idle
      // when the signal comes.
      client.set_keep_alive(true);
      if (withConnection) {
        ASSERT_TRUE(client.Get("/game/serverTime"));
      }
      EXPECT_EQ(server.stop(sig), 0) << server.output();
    }
  }
}

namespace {

// The write callback for libcurl. A body may come in several pieces without a terminating zero,
// hence append with a length; returning a count other than the one received makes the transfer
// fail.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

TEST(TimeServerThreaded, ServesConcurrentKeepAliveClients) {
  TimeServerProcess server({"--port", "0", "--threads", "4"});
  ASSERT_GT(server.port(), 0) << server.output();
  // Done before the threads start, since otherwise curl_easy_init would do it inside them, which
  // not every libcurl build allows.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  constexpr int kClients = 8;  // more clients than worker threads: they must queue, not fail
  constexpr int kRequests = 40;
  const std::string url = server.baseUrl() + "/game/serverTime";
  std::atomic<int> good{0};
  std::atomic<int> nonMonotonic{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&] {
      // One handle per client: libcurl keeps its connection alive between requests.
      CURL* easy = curl_easy_init();
      std::string body;
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT, 20L);
      int64_t last = 0;
      for (int r = 0; r < kRequests; ++r) {
        body.clear();
        long status = 0;
        // A failure is only skipped here and shows as a missing count in good, which must reach 8
        // * 40 = 320.
        if (curl_easy_perform(easy) != CURLE_OK) continue;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        int64_t ms = resultOf(body);
        if (status != 200 || ms <= 0) continue;
        // Compares answers within one client only; equal ones are fine, as several requests can
        // fall in one millisecond.
        if (ms < last) nonMonotonic++;
        good++;
        last = ms;
      }
      curl_easy_cleanup(easy);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(good.load(), kClients * kRequests);
  EXPECT_EQ(nonMonotonic.load(), 0);
  EXPECT_EQ(server.stop(), 0);
}
