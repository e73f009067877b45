#include "engine/platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/director.h"
#include "engine/testing/harness.h"

// The loopback server's own threads are in the prebuilt cpp-httplib library, which TSan cannot see
// synchronise; its reports are about that library's inside, not about the client under test.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcpp-httplib.so\nrace:libcpp-httplib.so\n";
}

namespace engine {
namespace {

using namespace std::chrono_literals;

std::string allBytes(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 7 + 3);
  return s;
}

// A loopback server on an ephemeral port. "/hang" accepts and never answers until released.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"result\":\"1700000000123\"}", "application/json");
    });
    server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(allBytes(3 * 1024 * 1024 + 17), "application/octet-stream");
    });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.headers.emplace("Location", "/ok");
    });
    // A body without a declared length that never ends.
    server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, '[');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/empty",
                [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++hanging_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket already listens: connections wait in its backlog until the loop accepts them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs would be lost and leave the loop running for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    release();
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Blocks until `n` requests are stuck in "/hang".
  void waitForHanging(int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return hanging_ >= n; });
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int hanging_ = 0;
  bool released_ = false;
};

// A loopback port that is bound but not listening: connecting to it is refused.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Runs frames (dispatchResponses) until `done` holds; a generous bound keeps a broken client
// from hanging the suite.
template <typename Pred>
bool pumpUntil(HttpClient& client, Pred done) {
  for (int i = 0; i < 3000 && !done(); ++i) {
    client.dispatchResponses();
    if (!done()) std::this_thread::sleep_for(5ms);
  }
  return done();
}

struct Reply {
  std::optional<HttpResponse> response;
  std::thread::id thread;
  int calls = 0;
};

HttpRequest requestTo(const std::string& url, Reply& reply, long timeout = 10) {
  HttpRequest r;
  r.url = url;
  r.tag = url;
  r.connectTimeoutSeconds = 5;
  r.timeoutSeconds = timeout;
  r.callback = [&reply](const HttpResponse& res) {
    reply.response = res;
    reply.thread = std::this_thread::get_id();
    ++reply.calls;
  };
  return r;
}

TEST(HttpClientThreaded, RepliesCarryStatusBodyAndError) {
  LoopbackServer server;
  RefusingPort refused;
  struct Case {
    std::string url;
    bool succeeded;
    long code;
    std::string body;
    bool hasError;
  };
  const Case cases[] = {
      {server.url("/ok"), true, 200, "{\"result\":\"1700000000123\"}", false},
      {server.url("/binary"), true, 200, allBytes(3 * 1024 * 1024 + 17), false},
      {server.url("/empty"), true, 204, "", false},
      {server.url("/fail"), false, 500, "broken", true},
      {server.url("/moved"), false, 302, "", true},  // redirects are not followed
      {server.url("/missing"), false, 404, "", true},
      {refused.url(), false, 0, "", true},
      {"ftp://127.0.0.1/file", false, 0, "", true},  // only http and https are spoken
      {"not a url", false, 0, "", true},
  };
  HttpClient client;
  std::vector<Reply> replies(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) client.send(requestTo(cases[i].url, replies[i]));
  EXPECT_EQ(client.pendingCount(), std::size(cases));
  ASSERT_TRUE(pumpUntil(client, [&] { return client.pendingCount() == 0; }));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(replies[i].response) << c.url;
    const HttpResponse& r = *replies[i].response;
    EXPECT_EQ(replies[i].calls, 1) << c.url;
    EXPECT_EQ(r.tag, c.url);
    EXPECT_EQ(r.succeeded, c.succeeded) << c.url;
    EXPECT_EQ(r.responseCode, c.code) << c.url;
    EXPECT_TRUE(std::string(r.data.begin(), r.data.end()) == c.body) << c.url;
    EXPECT_EQ(!r.error.empty(), c.hasError) << c.url << ": " << r.error;
  }
}

TEST(HttpClientThreaded, RepliesPastTheirSizeCapStopAndFail) {
  LoopbackServer server;
  struct Case {
    std::string url;
    size_t cap;
    bool succeeded;
  };
  const Case cases[] = {
      {server.url("/binary"), 1024 * 1024, false},  // declared too long: refused up front
      {server.url("/endless"), 4096, false},        // stopped once past the cap
      {server.url("/ok"), 26, true},                // exactly the cap is fine
      {server.url("/ok"), 25, false},
  };
  HttpClient client;
  std::vector<Reply> replies(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    HttpRequest r = requestTo(cases[i].url, replies[i]);
    r.maxBodyBytes = cases[i].cap;
    client.send(std::move(r));
  }
  ASSERT_TRUE(pumpUntil(client, [&] { return client.pendingCount() == 0; }));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].url + " cap " + std::to_string(cases[i].cap));
    ASSERT_TRUE(replies[i].response);
    const HttpResponse& r = *replies[i].response;
    EXPECT_EQ(r.succeeded, cases[i].succeeded) << r.error;
    EXPECT_EQ(r.tooLarge, !cases[i].succeeded);
    EXPECT_LE(r.data.size(), cases[i].cap);
  }
}

TEST(HttpClientThreaded, RepliesArriveOnlyOnTheMainThreadDuringDispatch) {
  LoopbackServer server;
  HttpClient client;
  Reply reply;
  std::atomic<bool> inDispatch{false};
  HttpRequest r = requestTo(server.url("/ok"), reply);
  auto record = r.callback;
  bool calledOutsideDispatch = false;
  r.callback = [&](const HttpResponse& res) {
    if (!inDispatch) calledOutsideDispatch = true;
    record(res);
  };
  client.send(std::move(r));
  std::this_thread::sleep_for(50ms);  // the transfer is long done on the worker by now
  EXPECT_EQ(reply.calls, 0);          // ...but nothing is delivered until the frame asks
  ASSERT_TRUE(pumpUntil(client, [&] {
    inDispatch = true;
    client.dispatchResponses();
    inDispatch = false;
    return reply.calls > 0;
  }));
  EXPECT_FALSE(calledOutsideDispatch);
  EXPECT_EQ(reply.thread, std::this_thread::get_id());
}

TEST(HttpClientThreaded, TotalTimeoutFiresOnAServerThatNeverAnswers) {
  LoopbackServer server;
  HttpClient client;
  Reply reply;
  client.send(requestTo(server.url("/hang"), reply, /*timeout=*/1));
  ASSERT_TRUE(pumpUntil(client, [&] { return reply.calls > 0; }));
  EXPECT_FALSE(reply.response->succeeded);
  EXPECT_EQ(reply.response->responseCode, 0);
  EXPECT_NE(reply.response->error.find("imed out"), std::string::npos) << reply.response->error;
}

TEST(HttpClientThreaded, AwaitResponsesWaitsForEveryReplyInFlightUpToItsBound) {
  LoopbackServer server;
  HttpClient client;
  EXPECT_TRUE(client.awaitResponses(5.0)) << "nothing in flight";
  Reply fast, slow;
  client.send(requestTo(server.url("/ok"), fast));
  client.send(requestTo(server.url("/hang"), slow));
  server.waitForHanging(1);
  EXPECT_FALSE(client.awaitResponses(0.2)) << "one reply is still out";
  EXPECT_EQ(fast.calls, 0) << "waiting delivers nothing by itself";
  std::thread releaser([&] {
    std::this_thread::sleep_for(100ms);
    server.release();
  });
  EXPECT_TRUE(client.awaitResponses(20.0));
  releaser.join();
  client.dispatchResponses();  // one dispatch now delivers both
  EXPECT_EQ(fast.calls, 1);
  ASSERT_EQ(slow.calls, 1);
  EXPECT_EQ(std::string(slow.response->data.begin(), slow.response->data.end()), "late");
}

// A headless run that awaits its replies gets each on the frame after its request, however slow
// the server; without it a frame takes whatever has come.
TEST(HttpClientThreaded, TheDirectorCanAwaitRepliesBeforeAFrame) {
  engine::testing::Harness harness;
  auto* director = Director::getInstance();
  LoopbackServer server;
  Reply reply;
  director->getHttpClient()->send(requestTo(server.url("/hang"), reply));
  server.waitForHanging(1);
  harness.stepFrames(1);
  EXPECT_EQ(reply.calls, 0);
  director->setAwaitHttpReplies(20.0);
  std::thread releaser([&] {
    std::this_thread::sleep_for(100ms);
    server.release();
  });
  harness.stepFrames(1);
  releaser.join();
  director->setAwaitHttpReplies(0.0);
  ASSERT_EQ(reply.calls, 1);
  EXPECT_EQ(std::string(reply.response->data.begin(), reply.response->data.end()), "late");
}

TEST(HttpClientThreaded, CancelAllDropsRunningAndQueuedRequests) {
  LoopbackServer server;
  HttpClient client;
  std::vector<Reply> hung(6);  // more than run at once, so some are still queued
  for (auto& h : hung) client.send(requestTo(server.url("/hang"), h, 60));
  server.waitForHanging(1);
  client.cancelAll();
  EXPECT_EQ(client.pendingCount(), 0u);

  // The client keeps working after a cancel, and the cancelled callbacks never run.
  Reply after;
  client.send(requestTo(server.url("/ok"), after));
  ASSERT_TRUE(pumpUntil(client, [&] { return after.calls > 0; }));
  EXPECT_TRUE(after.response->succeeded);
  server.release();
  for (int i = 0; i < 20; ++i) {
    client.dispatchResponses();
    std::this_thread::sleep_for(5ms);
  }
  for (const auto& h : hung) EXPECT_EQ(h.calls, 0);
}

// Records the thread that destroys it: what a callback holds (nodes, game objects) may only be
// released on the main thread.
struct ReleaseProbe {
  std::atomic<std::thread::id>* releasedOn;
  ~ReleaseProbe() { releasedOn->store(std::this_thread::get_id()); }
};

TEST(HttpClientThreaded, CallbacksAreReleasedOnTheMainThread) {
  LoopbackServer server;
  struct Case {
    const char* what;
    const char* path;
    bool cancel;
  };
  const Case cases[] = {
      {"cancelled while running", "/hang", true},
      {"answered", "/ok", false},
  };
  for (const auto& c : cases) {
    std::atomic<std::thread::id> releasedOn{};
    {
      HttpClient client;
      auto probe = std::make_shared<ReleaseProbe>(ReleaseProbe{&releasedOn});
      bool called = false;
      HttpRequest r;
      r.url = server.url(c.path);
      r.callback = [probe, &called](const HttpResponse&) { called = true; };
      probe.reset();
      client.send(std::move(r));
      if (c.cancel) {
        server.waitForHanging(1);
        client.cancelAll();
        std::this_thread::sleep_for(50ms);  // the worker aborts the transfer meanwhile
      } else {
        ASSERT_TRUE(pumpUntil(client, [&] { return called; })) << c.what;
      }
    }
    EXPECT_EQ(releasedOn.load(), std::this_thread::get_id()) << c.what;
  }
}

TEST(HttpClientThreaded, ACallbackThatCancelsDropsTheOtherReplies) {
  LoopbackServer server;
  HttpClient client;
  int calls = 0;
  for (int i = 0; i < 3; ++i) {
    HttpRequest r;
    r.url = server.url("/ok");
    r.callback = [&](const HttpResponse&) {
      ++calls;
      client.cancelAll();  // whichever reply comes first cancels the rest
    };
    client.send(std::move(r));
  }
  std::this_thread::sleep_for(50ms);  // usually all three are then delivered in one frame
  ASSERT_TRUE(pumpUntil(client, [&] { return calls > 0; }));
  for (int i = 0; i < 20; ++i) {
    client.dispatchResponses();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(HttpClientThreaded, ShutdownAbortsARunningTransfer) {
  LoopbackServer server;
  Reply reply;
  {
    HttpClient client;
    client.send(requestTo(server.url("/hang"), reply, 600));
    server.waitForHanging(1);
  }  // must abort and join rather than wait for the server
  EXPECT_EQ(reply.calls, 0);
}

TEST(HttpClientThreaded, RefusesAServerWhoseCertificateIsNotTrusted) {
  testing::TempDir dir;
  const std::string cert = dir.path() + "cert.pem", key = dir.path() + "key.pem";
  const std::string cmd =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secret", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });

  HttpClient client;
  Reply reply;
  client.send(requestTo("https://127.0.0.1:" + std::to_string(port) + "/ok", reply));
  const bool done = pumpUntil(client, [&] { return reply.calls > 0; });
  server.stop();
  thread.join();
  ASSERT_TRUE(done);
  EXPECT_FALSE(reply.response->succeeded);  // a self-signed certificate is never accepted
  EXPECT_TRUE(reply.response->data.empty());
  EXPECT_NE(reply.response->error.find("certificate"), std::string::npos) << reply.response->error;
}

}  // namespace
}  // namespace engine
