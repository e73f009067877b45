#pragma once
// One HTTP/1.x connection of the time server as a state machine over bytes, without sockets:
// the bytes that arrive go in, complete replies come out. Every limit is fixed up front, so no
// client can make it hold more than `Limits::maxHead` bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace timeserver {

struct Limits {
  size_t maxHead = 8192;   // request line and headers together
  size_t maxHeaders = 64;  // header lines
  size_t maxBody = 4096;   // a declared body up to this is read and dropped; more is refused
};

struct Reply {
  int status = 200;
  std::string bytes;   // the whole response, head and body
  bool close = false;  // the connection ends after it
};

// The reply bytes for a status with a body (an empty one for errors).
std::string responseBytes(int status, const std::string& contentType, const std::string& body,
                          bool close);

class HttpConnection {
 public:
  explicit HttpConnection(Limits limits = {}) : limits_(limits) {}

  // How many bytes it takes now; 0 once a reply that ends the connection has been given.
  size_t room() const;
  // Bytes from the client, at most room().
  void received(const char* data, size_t size);
  // The reply to the next complete request, or nullopt while one is still arriving. `timeBody`
  // is the body of a time answer, made only when one is asked for.
  template <typename TimeBody>
  std::optional<Reply> next(TimeBody&& timeBody) {
    std::optional<Reply> r = parse();
    if (r && r->status == 0) {
      bool close = r->close;
      *r = Reply{200, responseBytes(200, "application/json", timeBody(), close), close};
    }
    return r;
  }
  // True while part of a request has arrived and is not yet answered.
  bool midRequest() const { return !buffer_.empty() || bodyLeft_ > 0; }

 private:
  // status 0 stands for "answer the time".
  std::optional<Reply> parse();
  Reply fail(int status);

  Limits limits_;
  std::string buffer_;
  size_t bodyLeft_ = 0;  // bytes of a body still to drop before answering
  std::optional<Reply> pending_;
  bool closed_ = false;
};

}  // namespace timeserver
