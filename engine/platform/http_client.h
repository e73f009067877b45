#pragma once
// HTTP GET on libcurl. Requests run on a worker thread; replies are delivered on the main thread
// when the Director calls dispatchResponses() at the start of a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
  bool succeeded = false;  // transfer completed and the status is 2xx
  long responseCode = 0;   // HTTP status, 0 when no response came
  std::vector<char> data;  // body bytes, whatever they are
  std::string error;       // libcurl's text when the transfer failed
  bool tooLarge = false;   // the body passed the request's maxBodyBytes
  std::string tag;
};

struct HttpRequest {
  std::string url;
  std::string tag;
  long connectTimeoutSeconds = 30;
  long timeoutSeconds = 60;  // whole transfer
  // The body is never held past this many bytes: a longer reply stops there and fails.
  size_t maxBodyBytes = kDefaultMaxBodyBytes;
  static constexpr size_t kDefaultMaxBodyBytes = 16u << 20;
  std::function<void(const HttpResponse&)> callback;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();  // cancels pending requests and joins the worker
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void send(HttpRequest request);
  // Main thread: runs the callbacks of every finished request.
  void dispatchResponses();
  // Drops queued requests, aborts running ones; their callbacks never run.
  void cancelAll();
  // Requests sent whose callbacks have not run yet.
  size_t pendingCount() const;
  // Main thread: blocks until every request sent has its reply (or failure) ready for
  // dispatchResponses(), or `maxSeconds` of wall time have passed; true when nothing is left in
  // flight. A run on a virtual clock uses it so replies land on the frame after their request
  // however long the network took.
  bool awaitResponses(double maxSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
